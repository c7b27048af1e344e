// A stand-in for the tablet driver's wintab32.dll: it answers the Wintab calls the program makes from
// a script of packets, so that tests drive pressure, the eraser end and proximity through the
// program's real loading path (Wine is told to load this DLL instead of its own).
//
// The script is the text file named by BRISALO_WINTAB_SCRIPT, read again at every WTOpenA:
//   absent                 no tablet (the interface query answers 0)
//   unusable               WTOpenA fails
//   pressure MIN MAX       the device's normal-pressure axis
//   button N               the cursors' normal-pressure button
//   marks RELEASE PRESS    the press marks of that button
//   packet CURSOR BUTTONS X Y PRESSURE
//                          one queued packet (the queue keeps the order of the lines)
//   next                   the packets after it arrive only once those before were taken, as a
//                          tablet's do while the pen moves between two mouse messages
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>

namespace {

struct Packet {
    UINT cursor, buttons;
    LONG x, y;
    UINT pressure;
    int azimuth, altitude, twist;
};
static_assert(sizeof(Packet) == 32);

bool g_absent = false, g_unusable = false;
LONG g_min = 0, g_max = 1023;
BYTE g_button = 0;
UINT g_marks[2] = {0, 0};
std::deque<std::deque<Packet>> g_queue;   // what arrives by each read
int g_context = 1;

void ReadScript()
{
    g_absent = g_unusable = false;
    g_min = 0;
    g_max = 1023;
    g_button = 0;
    g_marks[0] = g_marks[1] = 0;
    g_queue.assign(1, {});
    char path[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("BRISALO_WINTAB_SCRIPT", path, sizeof path))
        return;
    FILE* f = std::fopen(path, "r");
    if (!f)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        Packet p{};
        long a = 0, b = 0;
        unsigned n = 0;
        if (std::strncmp(line, "absent", 6) == 0)
            g_absent = true;
        else if (std::strncmp(line, "unusable", 8) == 0)
            g_unusable = true;
        else if (std::sscanf(line, "pressure %ld %ld", &a, &b) == 2) {
            g_min = a;
            g_max = b;
        } else if (std::sscanf(line, "button %u", &n) == 1)
            g_button = static_cast<BYTE>(n);
        else if (std::sscanf(line, "marks %ld %ld", &a, &b) == 2) {
            g_marks[0] = static_cast<UINT>(a);
            g_marks[1] = static_cast<UINT>(b);
        } else if (std::strncmp(line, "next", 4) == 0) {
            g_queue.emplace_back();
        } else if (std::sscanf(line, "packet %u %u %ld %ld %u", &p.cursor, &p.buttons, &p.x, &p.y, &p.pressure) == 5) {
            g_queue.back().push_back(p);
        }
    }
    std::fclose(f);
}

struct Axis {
    LONG min, max;
    UINT units;
    DWORD resolution;
};

int Copy(int max, void* out, bool take)
{
    if (g_queue.empty())
        return 0;
    std::deque<Packet>& now = g_queue.front();
    int n = 0;
    auto* dst = static_cast<Packet*>(out);
    while (n < max && n < static_cast<int>(now.size())) {
        if (dst)
            dst[n] = now[static_cast<size_t>(n)];
        ++n;
    }
    if (take) {
        now.erase(now.begin(), now.begin() + n);
        if (now.empty() && g_queue.size() > 1)
            g_queue.pop_front();   // the next packets have arrived
    }
    return dst || !take ? n : 0;
}

}  // namespace

extern "C" {

__declspec(dllexport) UINT WINAPI WTInfoA(UINT category, UINT index, LPVOID out)
{
    if (category == 1 && index == 1) {
        ReadScript();
        if (g_absent)
            return 0;
        if (out)
            std::strcpy(static_cast<char*>(out), "script");
        return 7;
    }
    if (category == 4) {   // the default system context: zero is a fine start
        if (out)
            std::memset(out, 0, 172);
        return 172;
    }
    if (category >= 200 && category < 300 && index == 9) {
        if (out)
            *static_cast<BYTE*>(out) = g_button;
        return 1;
    }
    if (category >= 200 && category < 300 && index == 7) {
        if (out)
            for (int i = 0; i < 32; ++i)
                static_cast<BYTE*>(out)[i] = static_cast<BYTE>(i);
        return 32;
    }
    if (category >= 200 && category < 300 && index == 10) {
        if (out)
            std::memcpy(out, g_marks, sizeof g_marks);
        return sizeof g_marks;
    }
    if (category >= 100 && category < 200 && index == 15) {
        if (out) {
            const Axis axis{g_min, g_max, 0, 0};
            std::memcpy(out, &axis, sizeof axis);
        }
        return sizeof(Axis);
    }
    return 0;
}

__declspec(dllexport) HANDLE WINAPI WTOpenA(HWND, LPVOID, BOOL)
{
    ReadScript();
    return g_unusable ? nullptr : reinterpret_cast<HANDLE>(&g_context);
}

__declspec(dllexport) BOOL WINAPI WTGetA(HANDLE, LPVOID context)
{
    if (context)
        std::memset(context, 0, 172);
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI WTEnable(HANDLE, BOOL) { return TRUE; }
__declspec(dllexport) BOOL WINAPI WTClose(HANDLE) { return TRUE; }
__declspec(dllexport) BOOL WINAPI WTQueueSizeSet(HANDLE, int) { return TRUE; }
__declspec(dllexport) BOOL WINAPI WTOverlap(HANDLE, BOOL) { return TRUE; }
__declspec(dllexport) int WINAPI WTPacketsGet(HANDLE, int max, LPVOID out) { return Copy(max, out, true); }
__declspec(dllexport) int WINAPI WTPacketsPeek(HANDLE, int max, LPVOID out) { return Copy(max, out, false); }

}  // extern "C"
