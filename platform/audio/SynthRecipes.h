#pragma once
#include "platform/audio/SynthVoices.h"

// The game's sounds as unscaled mixes into a silent buffer of the sound's length,
// which the table in Synth.cpp holds; Render normalises them.
namespace pelloran::synth {

// 120 beats a minute, 32 beats: 16 s.
constexpr double kMusicBeat = 0.5;
constexpr double kMusicLoopSeconds = 32 * kMusicBeat;

void RenderBoxOpen(Buffer& buffer);         // pop with a sand whoosh
void RenderLuckyBox(Buffer& buffer);        // rising sparkly arpeggio
void RenderSettingsSample(Buffer& buffer);  // a single bell stroke
void RenderCoinTap(Buffer& buffer);         // two bright coin clinks
void RenderButtonTap(Buffer& buffer);       // a soft falling tick
void RenderMusicLoop(Buffer& buffer);       // a tune whose end meets its start
void RenderLevelUp(Buffer& buffer);         // short brass-like fanfare
void RenderTap(Buffer& buffer);             // a soft wooden click
void RenderLock(Buffer& buffer);            // two low muted knocks
void RenderMiss(Buffer& buffer);            // a hollow falling boop
void RenderWinSmall(Buffer& buffer);        // three rising notes
void RenderWinMedium(Buffer& buffer);       // a two-octave run onto a chord
void RenderWinBig(Buffer& buffer);          // a three-octave run, a held chord and a trill
void RenderCoinTick(Buffer& buffer);        // a tiny coin tick
void RenderPurchase(Buffer& buffer);        // falling coins and a warm chord
void RenderNotice(Buffer& buffer);          // two soft bell notes

}  // namespace pelloran::synth
