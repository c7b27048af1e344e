/*
 * Holds the program's single Session as a function-local static and converts between blocks and
 * their byte offsets from the chain's start, the form in which undo records keep tutorial
 * positions.
 */
#include "tutor/session.h"

#include "chainstore/chainstore.h"
#include "document/undo.h"
#include "tutor/playback.h"

namespace tutor {

Session& TheSession()
{
    static Session session;
    return session;
}

void ReleaseChain()
{
    Session& s = TheSession();
    PT_FreeBlockLink(s.chain);
    s.chain = nullptr;
    CloseTerminationEvent();
    for (OpenDocument* d = FirstOpenDocument(); d; d = d->next)
        ForgetTutorialPositions(d->doc);
}

uint32_t OffsetOf(const unsigned char* chain, const unsigned char* block)
{
    return chain && block ? static_cast<uint32_t>(block - chain) : 0;
}

unsigned char* BlockAt(unsigned char* chain, uint32_t offset)
{
    unsigned char* last = PT_GetLstBlk(chain);
    // Offsets below 12, and offsets past the last block's start, give null.
    if (!last || offset < 12 || offset > OffsetOf(chain, last))
        return nullptr;
    return chain + offset;
}

}  // namespace tutor
