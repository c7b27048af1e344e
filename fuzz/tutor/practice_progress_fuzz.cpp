// Arbitrary bytes as a practice progress file.  Whatever is accepted must describe a whole file:
// written again it gives the same bytes, and its counts never exceed its strokes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tutor/practice_progress.h"
#include "tutor/practice_session.h"

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tutor::PracticeProgress p;
    if (!tutor::DecodeProgress(data, size, &p))
        return 0;
    const std::vector<uint8_t> again = tutor::EncodeProgress(p);
    Require(again.size() == size && std::memcmp(again.data(), data, size) == 0);
    const tutor::PracticeCounts c = tutor::CountOutcomes(p.outcomes);
    Require(c.strokes <= p.outcomes.size() && c.firstTry + c.withHints + c.shown <= c.strokes);
    const uint32_t resume = tutor::ResumeStroke(p.outcomes);
    Require(resume <= p.outcomes.size());
    Require(!tutor::ProgressLine(c).empty());
    return 0;
}
