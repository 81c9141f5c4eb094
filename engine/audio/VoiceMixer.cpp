/*
 * Plays audio clips in a fixed set of voices and mixes them into interleaved stereo, with the work
 * split between a game thread and an audio thread. The game side picks slots, keeps its own record
 * of each voice and sends changes as commands through a ring queue; Render applies them on the
 * audio side before it mixes. Word comes back through two atomics per slot, the generation that
 * ended and the packed position. A generation number ties each VoiceId to one use of its slot, so
 * late commands and old ids miss a newer voice. The queue works with one pushing and one rendering
 * thread.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace mc {

namespace {
// A gain change of 1 takes kRampFrames frames; larger ones take proportionally longer.
constexpr float kSlew = 1.0f / static_cast<float>(VoiceMixer::kRampFrames);
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

// The last step lands exactly on the target, so a fade to 0 really reaches the 0 that ends a
// stopping voice.
float Slew(float now, float target) {
    return now + std::clamp(target - now, -kSlew, kSlew);
}

// Unity gain up to the knee, then a smooth approach to full scale: overlapping loud sounds
// round off instead of clipping hard.
float SoftLimit(float x) {
    constexpr float kKnee = 0.75f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // Dividing by the room above the knee gives the curve slope 1 there, so the two parts join
    // without a kink. An input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94, and no input gets
    // past 1.
    const float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -y : y;
}
}  // namespace

VoiceMixer::VoiceMixer(const AudioMixer& mix, int rate, size_t maxBlock)
    : _mix(mix), _rate(rate), _maxBlock(std::max<size_t>(maxBlock, 64)) {
    // Group gain ramps for one block (two groups), then one block of stereo for RenderS16.
    _scratch.resize(_maxBlock * kAudioGroupCount + _maxBlock * 2);
    // Starting at the present group gains avoids a fade from some other level in the first block.
    for (int g = 0; g < kAudioGroupCount; ++g) _groupGain[g] = _mix.GroupGain(static_cast<AudioGroup>(g));
}

// ---- game thread ----

bool VoiceMixer::Push(const Command& c) {
    // Head and tail count up and are reduced by the modulo just when indexing, so their difference
    // is the number of waiting commands. The acquire on head pairs with the release in Render: an
    // entry is overwritten after it has been applied, not before.
    size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) >= kQueueSize) {
        ++_dropped;
        return false;
    }
    _queue[tail % kQueueSize] = c;
    // The release makes the command written above visible before the new tail; the other order
    // could hand Render a half-written entry.
    _tail.store(tail + 1, std::memory_order_release);
    return true;
}

// Asks the game side's record alone. A voice that has played out stays current until IsActive or
// Collect notices its end.
bool VoiceMixer::Current(VoiceId id) const {
    return id.valid() && id.slot < kVoices && _game[id.slot].busy &&
           _game[id.slot].generation == id.generation;
}

bool VoiceMixer::IsActive(VoiceId id) {
    if (!Current(id)) return false;
    // The slot may still hold the end of an earlier voice, so the generation has to match; a plain
    // "ended" flag couldn't tell the two apart.
    if (_shared[id.slot].ended.load(std::memory_order_acquire) == id.generation) {
        _game[id.slot].busy = false;
        return false;
    }
    return true;
}

int VoiceMixer::Collect() {
    int active = 0;
    for (int s = 0; s < kVoices; ++s) {
        GameSlot& g = _game[static_cast<size_t>(s)];
        if (!g.busy) continue;
        if (_shared[static_cast<size_t>(s)].ended.load(std::memory_order_acquire) == g.generation)
            g.busy = false;
        else
            ++active;
    }
    return active;
}

// Counts like Collect but leaves the slots marked busy, which lets it be const.
int VoiceMixer::activeCount() const {
    int active = 0;
    for (int s = 0; s < kVoices; ++s) {
        const GameSlot& g = _game[static_cast<size_t>(s)];
        if (g.busy && _shared[static_cast<size_t>(s)].ended.load(std::memory_order_acquire) != g.generation)
            ++active;
    }
    return active;
}

VoiceId VoiceMixer::InSlot(int slot) const {
    if (slot < 0 || slot >= kVoices) return {};
    const GameSlot& g = _game[static_cast<size_t>(slot)];
    if (!g.busy) return {};
    return VoiceId{static_cast<uint16_t>(slot), g.generation};
}

// Returns an invalid id when the clip is null or empty, when each voice is looping, or when the
// queue is full. The audio thread reads the samples through this same pointer, so the clip must
// outlive its playback.
VoiceId VoiceMixer::Start(const AudioClip* clip, const VoiceParams& params) {
    if (!clip || clip->samples() == 0) return {};
    Collect();
    int pick = -1;
    for (int s = 0; s < kVoices && pick < 0; ++s)
        if (!_game[static_cast<size_t>(s)].busy) pick = s;
    if (pick < 0) {
        // Every voice busy: the oldest one-off sound gives way; looping music and ambience keep theirs.
        uint64_t oldest = UINT64_MAX;
        // A smaller order number means an earlier start. The loop flag is the current one,
        // including changes by SetLoop.
        for (int s = 0; s < kVoices; ++s) {
            const GameSlot& g = _game[static_cast<size_t>(s)];
            if (!g.params.loop && g.order < oldest) {
                oldest = g.order;
                pick = s;
            }
        }
        if (pick < 0) return {};
    }
    GameSlot& g = _game[static_cast<size_t>(pick)];
    uint32_t generation = g.generation + 1;
    // Skips 0 when the counter wraps, so generation 0 is never handed out.
    if (generation == 0) generation = 1;
    VoiceParams p = params;
    // The finite test must come first, because clamp would pass NaN through.
    p.pitch = std::clamp(std::isfinite(p.pitch) ? p.pitch : 1.0f, kMinPitch, kMaxPitch);
    p.gain = std::isfinite(p.gain) ? std::max(p.gain, 0.0f) : 0.0f;
    p.startSeconds = std::isfinite(p.startSeconds) ? std::max(p.startSeconds, 0.0f) : 0.0f;
    // The record changes after the push has succeeded. If the queue is full, a voice about to be
    // replaced keeps its record and its id stays good.
    if (!Push(Command{Op::Start, static_cast<uint16_t>(pick), generation, clip, p, 0})) return {};
    g.busy = true;
    g.generation = generation;
    g.order = ++_order;
    g.params = p;
    g.clip = clip;
    return VoiceId{static_cast<uint16_t>(pick), generation};
}

void VoiceMixer::Send(VoiceId id, Op op, float value) {
    if (!Current(id)) return;
    Push(Command{op, id.slot, id.generation, nullptr, {}, value});
}

void VoiceMixer::Stop(VoiceId id) {
    if (!Current(id)) return;
    // Must come before busy is cleared, as Send refuses an id that is no longer current. From then
    // on the id is dead to the game side and the slot free, while the audio thread still fades the
    // voice out.
    Send(id, Op::Stop, 0);
    _game[id.slot].busy = false;
}

void VoiceMixer::SetPaused(VoiceId id, bool paused) {
    // Comparing with the recorded value means that setting the same state every frame takes no
    // room in the queue. The other setters do the same.
    if (!Current(id) || _game[id.slot].params.paused == paused) return;
    _game[id.slot].params.paused = paused;
    Send(id, Op::Pause, paused ? 1.0f : 0.0f);
}

void VoiceMixer::SetGain(VoiceId id, float gain) {
    gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
    if (!Current(id) || _game[id.slot].params.gain == gain) return;
    _game[id.slot].params.gain = gain;
    Send(id, Op::Gain, gain);
}

void VoiceMixer::SetPitch(VoiceId id, float pitch) {
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
    if (!Current(id) || _game[id.slot].params.pitch == pitch) return;
    _game[id.slot].params.pitch = pitch;
    Send(id, Op::Pitch, pitch);
}

void VoiceMixer::SetLoop(VoiceId id, bool loop) {
    if (!Current(id) || _game[id.slot].params.loop == loop) return;
    _game[id.slot].params.loop = loop;
    Send(id, Op::Loop, loop ? 1.0f : 0.0f);
}

void VoiceMixer::SetGroup(VoiceId id, AudioGroup group) {
    if (!Current(id) || _game[id.slot].params.group == group) return;
    _game[id.slot].params.group = group;
    Send(id, Op::Group, static_cast<float>(group));
}

// Has no recorded value to compare with, so every valid call sends a command.
void VoiceMixer::Seek(VoiceId id, float seconds) {
    if (!Current(id) || !std::isfinite(seconds)) return;
    Send(id, Op::Seek, std::max(seconds, 0.0f));
}

float VoiceMixer::Position(VoiceId id) const {
    if (!Current(id)) return 0;
    const GameSlot& g = _game[id.slot];
    // The low 16 bits hold the generation, the rest the position in sixteenths of a clip frame.
    // Frame 44100 is stored as 705600, which at a clip rate of 44100 Hz reads back as 1 second.
    uint64_t packed = _shared[id.slot].position.load(std::memory_order_acquire);
    if ((packed & 0xFFFF) != (id.generation & 0xFFFF)) return g.params.startSeconds;  // not rendered yet
    double frames = static_cast<double>(packed >> 16) / 16.0;
    return static_cast<float>(frames / g.clip->frequency());
}

// ---- audio thread ----

void VoiceMixer::Finish(int slot) {
    Voice& v = _voices[static_cast<size_t>(slot)];
    v.playing = false;
    // Comes last, since the game thread may treat the slot as free once it sees this generation.
    _shared[static_cast<size_t>(slot)].ended.store(v.generation, std::memory_order_release);
}

// Position and generation share one atomic word, so a reader can't pair the position of one voice
// with the generation of another.
void VoiceMixer::Publish(int slot) {
    const Voice& v = _voices[static_cast<size_t>(slot)];
    uint64_t frames16 = static_cast<uint64_t>(std::max(v.pos, 0.0) * 16.0);
    _shared[static_cast<size_t>(slot)].position.store((frames16 << 16) | (v.generation & 0xFFFF),
                                                      std::memory_order_release);
}

void VoiceMixer::Apply(const Command& c) {
    Voice& v = _voices[c.slot];
    // Start takes over the slot whatever was playing there, with no fade. The other commands must
    // match the generation of the running voice.
    if (c.op == Op::Start) {
        v.clip = c.clip;
        v.generation = c.generation;
        v.playing = true;
        v.stopping = false;
        v.loop = c.params.loop;
        v.paused = c.params.paused;
        v.group = c.params.group;
        // Clip frames to move per output frame: pitch 1 with a 22050 Hz clip at an output rate of
        // 44100 gives 0.5.
        v.step = static_cast<double>(c.params.pitch) * c.clip->frequency() / _rate;
        v.gain = v.target = c.params.gain;
        v.pos = static_cast<double>(c.params.startSeconds) * c.clip->frequency();
        const double len = static_cast<double>(c.clip->samples());
        // RenderBlock reads the sample at pos before it tests for the end, so pos must lie inside
        // the clip. A looping start at frame 250 of a 100-frame clip wraps to 50; a one-off ends
        // here unheard.
        if (v.pos >= len) {
            if (v.loop) {
                v.pos = std::fmod(v.pos, len);
            } else {
                Finish(c.slot);
                return;
            }
        }
        // Makes Position right at once, even for a voice that starts paused and isn't mixed.
        Publish(c.slot);
        return;
    }
    if (!v.playing || v.generation != c.generation) return;
    switch (c.op) {
        case Op::Stop:
            v.stopping = true;
            v.target = 0;
            break;
        case Op::Pause:
            v.paused = c.value != 0;
            break;
        case Op::Gain:
            // A new target during the fade-out would keep the gain from reaching 0, and the voice
            // from ending there.
            if (!v.stopping) v.target = c.value;
            break;
        case Op::Pitch:
            v.step = static_cast<double>(c.value) * v.clip->frequency() / _rate;
            break;
        case Op::Loop:
            v.loop = c.value != 0;
            break;
        case Op::Group:
            v.group = static_cast<AudioGroup>(static_cast<int>(c.value));
            break;
        case Op::Seek:
            // Stops at the last frame, even in a looping clip, to keep pos inside the data.
            v.pos = std::min(static_cast<double>(c.value) * v.clip->frequency(),
                             static_cast<double>(v.clip->samples()) - 1);
            break;
        case Op::Start:
            break;
    }
}

void VoiceMixer::Render(float* out, size_t frames) {
    size_t head = _head.load(std::memory_order_relaxed);
    // Read once: commands pushed while this loop runs wait for the next call.
    const size_t tail = _tail.load(std::memory_order_acquire);
    for (; head != tail; ++head) Apply(_queue[head % kQueueSize]);
    _head.store(head, std::memory_order_release);
    while (frames > 0) {
        size_t n = std::min(frames, _maxBlock);
        RenderBlock(out, n);
        if (out) out += n * 2;
        frames -= n;
    }
}

// With a null `out` the voices advance and end but no samples are made. `frames` must not exceed
// _maxBlock, the room each group has in the ramp buffer.
void VoiceMixer::RenderBlock(float* out, size_t frames) {
    // Group gains slew per frame, so a volume switch fades over a few milliseconds.
    float* ramp = _scratch.data();
    for (int g = 0; g < kAudioGroupCount; ++g) {
        const float target = _mix.GroupGain(static_cast<AudioGroup>(g));
        float now = _groupGain[g];
        if (!out) {
            // Nothing to scale: only where the slew ends up.
            const float reach = kSlew * static_cast<float>(frames);
            _groupGain[g] = now + std::clamp(target - now, -reach, reach);
            continue;
        }
        float* r = ramp + static_cast<size_t>(g) * _maxBlock;
        for (size_t i = 0; i < frames; ++i) r[i] = now = Slew(now, target);
        _groupGain[g] = now;
    }
    // Voices add to the buffer, so it must start at zero.
    if (out) std::fill(out, out + frames * 2, 0.0f);

    for (int s = 0; s < kVoices; ++s) {
        Voice& v = _voices[static_cast<size_t>(s)];
        if (!v.playing || v.paused) continue;
        const int16_t* data = v.clip->data();
        const size_t len = v.clip->samples();
        const double dlen = static_cast<double>(len);
        const float* r = ramp + static_cast<size_t>(v.group) * _maxBlock;
        bool ended = false;
        if (!out) {
            // Silent advance: the same timing without the sample work.
            v.pos += v.step * static_cast<double>(frames);
            // A stopping voice loses what the per-frame fade would have taken. Otherwise the gain
            // jumps to its target in a block of at least kRampFrames and stays put in a shorter
            // one.
            v.gain = v.stopping ? std::max(0.0f, v.gain - kSlew * static_cast<float>(frames))
                                : (frames >= static_cast<size_t>(kRampFrames) ? v.target : v.gain);
            if (v.stopping && v.gain <= 0)
                ended = true;
            else if (v.pos >= dlen) {
                if (v.loop)
                    v.pos = std::fmod(v.pos, dlen);
                else
                    ended = true;
            }
        } else {
            float gain = v.gain;
            for (size_t i = 0; i < frames; ++i) {
                const size_t i0 = static_cast<size_t>(v.pos);
                const float frac = static_cast<float>(v.pos - static_cast<double>(i0));
                const float s0 = data[i0];
                // The last frame has no right neighbour: a loop blends into its first sample to
                // hide the seam, a one-off into silence.
                const float s1 = i0 + 1 < len ? data[i0 + 1] : (v.loop ? data[0] : 0.0f);
                gain = Slew(gain, v.target);
                // Position 10.25 mixes three quarters of sample 10 with one quarter of sample 11;
                // 1/32768 brings 16-bit values to -1..1.
                const float x = (s0 + (s1 - s0) * frac) * (1.0f / 32768.0f) * gain * r[i];
                out[2 * i] += x;
                out[2 * i + 1] += x;
                v.pos += v.step;
                if (v.stopping && gain <= 0) {
                    ended = true;
                    break;
                }
                if (v.pos >= dlen) {
                    if (v.loop) {
                        // Wrapping here, before the next pass, keeps the read of data[i0] within
                        // the clip.
                        v.pos = std::fmod(v.pos, dlen);
                    } else {
                        ended = true;
                        break;
                    }
                }
            }
            v.gain = gain;
        }
        if (ended)
            Finish(s);
        else
            Publish(s);
    }
}

void VoiceMixer::RenderS16(int16_t* out, size_t frames) {
    // The stereo block lies behind the group ramps in the same buffer, so RenderBlock can fill
    // both without overlap.
    float* block = _scratch.data() + _maxBlock * kAudioGroupCount;
    while (frames > 0) {
        size_t n = std::min(frames, _maxBlock);
        // Each block drains the queue anew, so in a long request a command can take effect between
        // blocks.
        Render(block, n);
        // SoftLimit keeps the value within -1..1, so the product stays within ±32767 and fits the
        // 16-bit sample.
        for (size_t i = 0; i < n * 2; ++i)
            out[i] = static_cast<int16_t>(std::lrint(SoftLimit(block[i]) * 32767.0f));
        out += n * 2;
        frames -= n;
    }
}

}  // namespace mc
