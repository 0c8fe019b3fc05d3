#pragma once
#include "platform/audio/SynthVoices.h"

// The game's sounds as unscaled mixes; Render normalises them.
namespace pelloran::synth {

Buffer RenderBoxOpen();         // pop with a sand whoosh, 0.35 s
Buffer RenderLuckyBox();        // rising sparkly arpeggio, 1.2 s
Buffer RenderSettingsSample();  // a single bell stroke, 0.6 s
Buffer RenderCoinTap();         // two bright coin clinks, 0.2 s
Buffer RenderButtonTap();       // a soft falling tick, 0.12 s
Buffer RenderMusicLoop();       // 16 s tune whose end meets its start
Buffer RenderLevelUp();         // short brass-like fanfare, 1.0 s
Buffer RenderTap();             // a soft wooden click, 0.08 s
Buffer RenderLock();            // two low muted knocks, 0.3 s

}  // namespace pelloran::synth
