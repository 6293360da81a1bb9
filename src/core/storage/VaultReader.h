#pragma once

#include "tree/TreeNode.h"

#include <QByteArray>

#include <functional>
#include <memory>

// Pulls up to `max` plaintext bytes into `dst`; returns how many were read, or -1 on error.
using ByteSourceFn = std::function<qint64(char* dst, qint64 max)>;

// One stretch of plaintext that the reader parses where it lies.
struct PlainPiece
{
    const char* data = nullptr;
    qint64 size = 0; // 0 or less: the source failed
};

// Hands the reader its plaintext piece by piece. A piece stays valid until the next call.
class PlainPieceSource
{
public:
    virtual ~PlainPieceSource() = default;
    virtual PlainPiece next() = 0;
};

struct VaultReadResult
{
    enum Status { Ok, BadMarker, BadFormat, ReadError, OutOfMemory };
    Status status = BadFormat;
    std::unique_ptr<TreeNode> root;
    int count = 0; // nodes in the tree, the root included
};

// Rebuilds a tree from the plaintext serialization of `size` bytes. Every length, count and
// depth is checked against the bytes that remain, so a damaged or hostile plaintext fails
// cleanly and no field makes the reader allocate more than the plaintext holds; records below
// a password entry are a format fault. An allocation that fails anyway (a large file under a
// memory limit) is OutOfMemory, never an exception. Items below the root keep the tree's
// sorted-insertion order (case-insensitive labels, folders and entries mixed); the root's children
// are then ordered folders first. Bytes after the last record are ignored.
VaultReadResult readVaultPlaintext(const ByteSourceFn& source, qint64 size);
VaultReadResult readVaultPieces(PlainPieceSource& source, qint64 size);
VaultReadResult parseVault(QByteArrayView plaintext);
