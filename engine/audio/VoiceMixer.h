#pragma once
// Our software mixer: a fixed pool of voices, each playing one clip, summed through the groups of
// the mix into interleaved stereo. Two sides share it:
//   the game thread starts, stops and adjusts voices (commands into a lock-free queue) and reads
//   their state (atomics the audio side publishes);
//   the audio thread (or the frame loop, with no device) drains the commands and renders.
// Neither side allocates or takes a lock after construction.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"

namespace mc {

/// One playing voice; stale once the voice has ended or its slot was reused.
struct VoiceId {
    uint16_t slot = 0xFFFF;
    uint32_t generation = 0;
    bool valid() const { return slot != 0xFFFF; }
};

struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    AudioGroup group = AudioGroup::Sound;
    float startSeconds = 0;
};

class VoiceMixer {
public:
    static constexpr int kVoices = 48;
    static constexpr size_t kQueueSize = 1024;
    /// Frames over which gain changes and stops are ramped, so they do not click.
    static constexpr int kRampFrames = 256;

    explicit VoiceMixer(const AudioMixer& mix = AudioMixer::Main(), int rate = kAudioRate,
                        size_t maxBlock = 4096);
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // Game thread.
    /// Starts a clip on a free voice; when all are busy, the oldest non-looping one gives way. Invalid when
    /// there is no clip, every voice loops, or the command queue is full.
    VoiceId Start(const AudioClip* clip, const VoiceParams& params);
    /// Fades the voice out quickly; it reads as ended at once.
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetGroup(VoiceId id, AudioGroup group);
    void Seek(VoiceId id, float seconds);
    /// Started and neither ended nor stopped (a paused voice is active).
    bool IsActive(VoiceId id);
    /// Seconds into the clip.
    float Position(VoiceId id) const;
    /// Frees the slots of voices that ended; returns how many are active.
    int Collect();
    /// The voice now held in a slot, or an invalid id when the slot is free.
    VoiceId InSlot(int slot) const;
    int activeCount() const;
    /// Commands refused because the queue was full (the audio side has stalled).
    uint64_t droppedCommands() const { return _dropped; }
    /// The parameters last given to a voice (valid ids only).
    const VoiceParams& ParamsOf(VoiceId id) const { return _game[id.slot].params; }

    // Audio thread.
    /// Drains the commands, then writes `frames` interleaved stereo frames (overwrites `out`).
    /// `out` null advances the voices without producing samples.
    void Render(float* out, size_t frames);
    /// The same into 16-bit samples through a soft limiter (unity gain below 0.75 of full scale).
    void RenderS16(int16_t* out, size_t frames);
    int rate() const { return _rate; }

private:
    enum class Op : uint8_t { Start, Stop, Pause, Gain, Pitch, Loop, Group, Seek };
    struct Command {
        Op op;
        uint16_t slot;
        uint32_t generation;
        const AudioClip* clip;
        VoiceParams params;
        float value;
    };
    struct GameSlot {
        bool busy = false;
        uint32_t generation = 0;
        uint64_t order = 0;
        VoiceParams params;
        const AudioClip* clip = nullptr;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        uint32_t generation = 0;
        bool playing = false;
        bool stopping = false;
        bool loop = false;
        bool paused = false;
        AudioGroup group = AudioGroup::Sound;
        double pos = 0;   // frames into the clip
        double step = 1;  // clip frames per output frame
        float gain = 1;   // now
        float target = 1;
    };
    // Published per slot: the generation of the voice that last ended there, and the position
    // as (frames * 16) << 16 | generation & 0xFFFF.
    struct Shared {
        std::atomic<uint32_t> ended{0};
        std::atomic<uint64_t> position{0};
    };

    bool Push(const Command& c);
    bool Current(VoiceId id) const;
    void Send(VoiceId id, Op op, float value);
    void Apply(const Command& c);
    void Finish(int slot);
    void Publish(int slot);
    void RenderBlock(float* out, size_t frames);

    const AudioMixer& _mix;
    const int _rate;
    const size_t _maxBlock;
    std::array<GameSlot, kVoices> _game{};
    std::array<Voice, kVoices> _voices{};
    std::array<Shared, kVoices> _shared{};
    std::array<Command, kQueueSize> _queue{};
    std::atomic<size_t> _head{0};  // next to read (audio side)
    std::atomic<size_t> _tail{0};  // next to write (game side)
    uint64_t _order = 0;
    uint64_t _dropped = 0;
    float _groupGain[kAudioGroupCount] = {1, 1};
    std::vector<float> _scratch;
};

}  // namespace mc
