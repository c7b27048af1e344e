// Shared helpers of the tutorial tests: a document with its undo history, the recorder installed,
// the painting seam replaced by a small world of settings that logs what the player asks of it, and
// chains built block by block.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "chainstore/chainstore.h"
#include "document/doc_fixture.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "document/layer_list.h"
#include "document/undo.h"
#include "tutor/player.h"
#include "tutor/playback.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

// The settings the recorder reads, and what the player did, in order ("pointer 513 10 20" ...).
struct FakeWorld {
    bool stylusEnabled = false;
    bool stylusInUse = false;
    uint8_t preset[48] = {};
    uint32_t foreground = 0x112233, background = 0xFFFFFF;
    uint32_t toolCommand = 50023;
    Bitmap* sourceBitmap = nullptr;
    std::string paper = "canvas";
    int switches[3] = {1, 0, 1};
    int32_t tool = 201;
    uint32_t pair[2] = {3, 4};
    int32_t sourceX = -9999, sourceY = -9999;
    int bold = 0, italic = 1, fontSize = 24;
    std::string face = "Arial";
    std::vector<std::string> log;   // guarded by LogLock(): the worker writes it
    std::vector<std::string> messages;
    int box = -1;
};
extern FakeWorld g_world;
std::mutex& LogLock();
// A copy of the log, taken under its lock.
std::vector<std::string> LogSoFar();

class TutorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A blank white document of w × h with its undo history.
    static Document* Blank(int32_t w, int32_t h);
    // The codes of the chain's records, first to last.
    static std::vector<int> Codes(unsigned char* chain);
    // The payload of every record of a chain, in order, as byte strings (for byte-for-byte checks).
    static std::vector<std::string> Payloads(unsigned char* chain);
    static unsigned char* Chain() { return tutor::TheSession().chain; }
    // Appends a record of raw payload bytes to a chain.
    static unsigned char* Add(unsigned char* chain, int code, const std::vector<uint8_t>& payload);
    static std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values);
};

