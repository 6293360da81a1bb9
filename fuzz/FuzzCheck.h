#pragma once

#include "tree/TreeNode.h"

#include <cstddef>
#include <cstdint>

// What every fuzz target holds a parsed tree to, beyond "no crash": the links agree with one
// another, only folders hold items, and writing the tree and reading it back gives the same bytes
// again, so the reader never builds a tree that the writer cannot reproduce.
void checkParsedTree(const TreeNode* root);

// Whether two parses of the same bytes gave the same tree. A time text that does not read
// becomes the moment of reading, so such times only have to fall within the check's run.
bool sameTrees(const TreeNode* a, const TreeNode* b, VaultTime runStart);

// Stops the run with the reason on stderr; libFuzzer then keeps the input.
[[noreturn]] void fuzzFailure(const char* what);

// A fixed zone with daylight saving, so the time text's summer and winter hours are fuzzed
// too, whatever the machine's own zone is.
void useFuzzTimeZone();
