// What the tutorial fuzz targets share: a lesson chain made from the input bytes as the block-chain
// library would load it from a file, the stop for a broken promise, and the world they play in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "chainstore/chain_format.h"
#include "chainstore/chain_memory.h"
#include "document/document_hooks.h"
#include "document/undo.h"
#include "select/selection_edit.h"
#include "tutor/recorder.h"
#include "tutor/tutor_seam.h"

namespace lesson_fuzz {

inline void Require(bool ok)
{
    if (!ok)
        std::abort();
}

// The chain as the library loads it from a file of these bytes, or null.
inline unsigned char* Load(const uint8_t* data, size_t size)
{
    using namespace chainstore;
    if (size < kHeaderSize || Load16(data + kMagicAt) != kMagic)
        return nullptr;
    unsigned char* chain = ChainAllocate(size);
    if (!chain)
        return nullptr;
    std::memcpy(chain, data, size);
    std::memset(chain + kReservedAt, 0, 2);
    if (!ChainImageWalkable(chain, size)) {
        ChainRelease(chain);
        return nullptr;
    }
    return chain;
}

// Documents with their undo history and selections, the recorder's positions; lessons may name
// picture files, which the fuzzer must not read from the machine.
inline void SetUpWorld()
{
    ResetDocumentHooks();
    SetDefaultEffectParams();
    InstallUndoHistory();
    InstallSelectionHooks();
    tutor::InstallRecorder();
    tutor::g_tutorSeam.loadPicture = [](const char*) -> Bitmap* { return nullptr; };
}

}  // namespace lesson_fuzz
