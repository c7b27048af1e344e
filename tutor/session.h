// The one tutorial session of the program: the chain being recorded or played and the flags that
// say which, shared by the recorder, the player and the tutorial box.
//
// There is never more than one chain: Record creates it, Play loads into the same reference, and
// whoever ends the session frees it with ReleaseChain, which also closes the player's termination
// event and clears every undo record's tutorial positions (they point into the chain).  The chain
// is changed only on the user-interface thread while no worker runs, except that a re-creation's
// worker appends the state snapshot itself when it reaches the end of the lesson.  The flags are
// read from both threads.
#pragma once
#include <atomic>
#include <cstdint>

#include "document/document.h"

namespace tutor {

struct Session {
    unsigned char* chain = nullptr;
    std::atomic<bool> recording{false};
    std::atomic<bool> playing{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> recreating{false};
    // The lesson chosen in the library; a re-creation is saved back to it.
    char tutorialPath[kPathSize] = {};
};

Session& TheSession();

// Frees the chain (if any), closes the player's termination event and forgets the undo positions.
void ReleaseChain();

// Offset of a block from the chain's start; 0 for none.
uint32_t OffsetOf(const unsigned char* chain, const unsigned char* block);
// The block at an offset that a position was taken from; null for 0 or an offset past the chain's
// last block.
unsigned char* BlockAt(unsigned char* chain, uint32_t offset);

}  // namespace tutor
