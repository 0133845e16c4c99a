// Stand-ins the playback viewer needs from display Parts not built yet; each
// is weak, so the real definition replaces it at link time.
#include <cstring>

#include "data/colors.h"
#include "ui/color.h"
#include "ui/display_buffer.h"
#include "ui/sidebar.h"

// TODO(sidebar): the sidebar's own bars replace this one, drawn the same way
// (the loading bar of a saved game and of seeking in a recording uses it).
[[gnu::weak]] void printProgressBar(int16_t x, int16_t y, const char *barLabel, int32_t amtFilled, int32_t amtMax,
                                    const Color *fillColor, bool dim) {
    constexpr int BAR_WIDTH = 20;
    if (y >= SCREEN_HEIGHT - 1) {
        return;
    }
    Color barColor = *fillColor;
    if (y % 2 == 0) {
        applyColorAverage(&barColor, &black, 25);
    }
    if (dim) {
        applyColorAverage(&barColor, &black, 50);
    }
    Color emptyColor = barColor;
    applyColorAverage(&emptyColor, &black, 75);

    char text[BAR_WIDTH + 1];
    memset(text, ' ', BAR_WIDTH);
    text[BAR_WIDTH] = '\0';
    const int labelLength = (int) strnlen(barLabel, BAR_WIDTH);
    memcpy(text + (BAR_WIDTH - labelLength) / 2, barLabel, (size_t) labelLength);

    int64_t maximum = amtMax <= 0 ? 1 : amtMax;
    int64_t amount = amtFilled < 0 ? 0 : amtFilled > maximum ? maximum : amtFilled;
    if (maximum < 10000000) {
        amount *= 100;
        maximum *= 100;
    }
    const int64_t filled = amount * BAR_WIDTH / maximum;
    const int64_t cellShare = maximum / BAR_WIDTH > 0 ? maximum / BAR_WIDTH : 1;
    for (int i = 0; i < BAR_WIDTH; i++) {
        Color back = i <= filled ? barColor : emptyColor;
        if (i == filled) {
            applyColorAverage(&back, &black, (int16_t) (75 - (amount % cellShare) * 75 / cellShare));
        }
        Color fore = dim ? Color{50, 50, 50, 0, 0, 0, 0, false} : white;
        applyColorAverage(&fore, &back, dim ? 50 : 33);
        plotCharWithColor((uint16_t) (unsigned char) text[i], (int16_t) (x + i), y, &fore, &back);
    }
}
