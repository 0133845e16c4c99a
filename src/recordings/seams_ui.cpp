// Stand-ins for the recording helpers the text entry calls before the
// recording stream lands; a real definition elsewhere replaces each at link time.
#include "recordings/recording.h"

// TODO(recordings): the real one lives with the recording stream.
[[gnu::weak]] bool characterForbiddenInFilename(char theChar) {
    return theChar == '/' || theChar == '\\' || theChar == ':';
}
