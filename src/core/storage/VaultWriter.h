#pragma once

#include "tree/TreeNode.h"

#include <QByteArray>

#include <functional>

// The plaintext serialization of a vault: marker 12, the root's comment and time, the item
// count, then every item below the root in pre-order with its depth.
using ByteSinkFn = std::function<bool(const char* data, qsizetype length)>;

// Hands the serialization to sink in pieces of bounded size; stops and returns false as soon
// as the sink does.
bool writeVaultPlaintext(const TreeNode* root, const ByteSinkFn& sink);
QByteArray serializeVault(const TreeNode* root);

inline constexpr qint32 kVaultFormatMarker = 12;
