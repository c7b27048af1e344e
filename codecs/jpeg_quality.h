// What the JPEG quality levels 0 to 12 mean, the same in both backends: a scale from small files (10 on
// the usual 1 to 100 scale) to the best (95).  From level 10 on the colour is kept at full resolution
// instead of halved in both directions, which painted edges in strong colours need.
#pragma once

struct JpegSettings {
    int quality;            // 1..100
    bool subsampleChroma;   // 4:2:0 rather than 4:4:4
};

inline JpegSettings JpegSettingsFor(int level)
{
    if (level < 0)
        level = 0;
    if (level > 12)
        level = 12;
    return JpegSettings{10 + level * 85 / 12, level < 10};
}
