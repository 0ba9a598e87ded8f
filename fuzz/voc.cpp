// One VOC member played as the effect voice plays it: its header checked, then
// two plays mixed at two device rates, and the reader walked on its own.
#include <initializer_list>

#include "sound/mixer.h"
#include "sound/voc.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VocHeaderValid(data, size);
    VocReader reader;
    reader.Start(data, uint32_t(size));
    uint8_t sample = 0;
    for (int i = 0; i < 200000 && reader.Next(sample); ++i) reader.Rate();
    EffectVoice voice;
    int16_t out[1024] = {};
    for (int rate : {22050, 8000}) {
        if (!voice.Start(data, uint32_t(size), 2)) break;
        for (int i = 0; i < 64 && voice.Active(); ++i) voice.Mix(out, 1024, rate);
        voice.Stop();
    }
    return 0;
}
