#pragma once

// The two vault formats: the handheld's, kept byte for byte for every existing file, and the
// strong one (Argon2id, XChaCha20-Poly1305). A vault is saved in the format it came from.
enum class VaultFormat { Legacy, Strong };
