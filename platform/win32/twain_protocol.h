// The part of the TWAIN protocol that acquiring a picture needs: the records exchanged with the
// source manager and the sources (packed on two bytes, as the protocol lays them out on Windows) and
// the numbers of the operations, their results and the messages a source sends back.  Shared by the
// program's side and by the data source of the tests.
#pragma once
#include <windows.h>

#include <cstdint>

namespace twain {

#pragma pack(push, 2)
struct Version {
    uint16_t majorNum, minorNum, language, country;
    char info[34];
};

struct Identity {
    uint32_t id;   // given by the source manager
    Version version;
    uint16_t protocolMajor, protocolMinor;
    uint32_t supportedGroups;
    char manufacturer[34], productFamily[34], productName[34];
};

struct UserInterface {
    uint16_t showUi, modalUi;
    HANDLE parent;
};

struct Event {
    void* msg;          // the MSG of the application's loop
    uint16_t message;   // what the source answers (kMsgXferReady ...)
};

struct PendingXfers {
    uint16_t count;
    uint32_t eoj;
};

struct Capability {
    uint16_t cap, conType;
    HANDLE container;   // global memory holding a OneValue
};

struct OneValue {
    uint16_t itemType;
    uint32_t item;
};

struct Status {
    uint16_t conditionCode, reserved;
};
#pragma pack(pop)

static_assert(sizeof(Version) == 42);
static_assert(sizeof(Identity) == 156);
static_assert(sizeof(OneValue) == 6);

// The one entry of the source manager (exported as DSM_Entry) and of a source (DS_Entry).
using ManagerEntry = uint16_t(WINAPI*)(Identity* origin, Identity* dest, uint32_t group, uint16_t dat, uint16_t msg,
                                       void* data);
using SourceEntry = uint16_t(WINAPI*)(Identity* origin, uint32_t group, uint16_t dat, uint16_t msg, void* data);

// data groups
constexpr uint32_t kGroupControl = 0x0001, kGroupImage = 0x0002;
// data argument types
constexpr uint16_t kDatNull = 0x0000, kDatCapability = 0x0001, kDatEvent = 0x0002, kDatIdentity = 0x0003,
                   kDatParent = 0x0004, kDatPendingXfers = 0x0005, kDatStatus = 0x0008,
                   kDatUserInterface = 0x0009, kDatImageNativeXfer = 0x0104;
// messages
constexpr uint16_t kMsgNull = 0x0000, kMsgGet = 0x0001, kMsgGetFirst = 0x0004, kMsgGetNext = 0x0005,
                   kMsgSet = 0x0006, kMsgXferReady = 0x0101, kMsgCloseDsReq = 0x0102, kMsgCloseDsOk = 0x0103,
                   kMsgOpenDsm = 0x0301, kMsgCloseDsm = 0x0302, kMsgOpenDs = 0x0401, kMsgCloseDs = 0x0402,
                   kMsgUserSelect = 0x0403, kMsgDisableDs = 0x0501, kMsgEnableDs = 0x0502,
                   kMsgProcessEvent = 0x0601, kMsgEndXfer = 0x0701;
// results
constexpr uint16_t kSuccess = 0, kFailure = 1, kCancel = 3, kDsEvent = 4, kNotDsEvent = 5, kXferDone = 6,
                   kEndOfList = 7;
// condition codes
constexpr uint16_t kCcSuccess = 0, kCcBummer = 1, kCcBadCap = 6, kCcSeqError = 11;
// capabilities and their containers
constexpr uint16_t kCapXferCount = 0x0001, kContainerOneValue = 5, kTypeInt16 = 0x0001;

constexpr uint16_t kProtocolMajor = 1, kProtocolMinor = 9;
constexpr uint16_t kLanguageEnglish = 2, kCountryUsa = 1;

}  // namespace twain
