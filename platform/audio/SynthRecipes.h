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
Buffer RenderMiss();            // a hollow falling boop, 0.32 s
Buffer RenderWinSmall();        // three rising notes, 0.5 s
Buffer RenderWinMedium();       // a two-octave run onto a chord, 0.9 s
Buffer RenderWinBig();          // a three-octave run, a held chord and a trill, 1.6 s
Buffer RenderCoinTick();        // a tiny coin tick, 0.05 s
Buffer RenderPurchase();        // falling coins and a warm chord, 0.8 s
Buffer RenderNotice();          // two soft bell notes, 0.4 s

}  // namespace pelloran::synth
