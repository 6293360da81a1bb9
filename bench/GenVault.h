#pragma once

#include "tree/TreeNode.h"

#include <memory>

// Builds a made-up vault tree for the benchmarks: `entries` password entries dealt round-robin
// over `folders` folders below the root (0 folders: the entries hang from the root itself).
// Names run "Entry 000000", "Entry 000001", ... and every level is already in the order the
// tree would give it, as a vault saved by the program is. Logins, 16 to 24 character
// passwords, URLs, some comments and custom values, and times spread over 2003 to 2040 come
// from a fixed seed, so the same arguments always give the same tree.
std::unique_ptr<TreeNode> buildGeneratedVault(int entries, int folders);
