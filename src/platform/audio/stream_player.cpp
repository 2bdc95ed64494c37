/*
 * Plays a web stream through two loops joined by a queue of samples. The decoder's thread opens
 * the address, decodes and resamples it, and waits when the queue is full. On the main thread,
 * `OnBeginFrame` passes on tags and failures, and `OnRender` refills OpenAL buffers from the queue
 * and starts the voice. `Decoder::lock` guards the samples, state, error and tags that both
 * threads touch. A stream that is stopped, fails or runs out passes through `Finish`, which
 * destroys the decoder, takes all buffers back and raises the stopped event.
 */
#include "platform/audio/stream_player.h"

#include "platform/audio/audio.h"
#include "platform/audio/buffer_queue.h"

#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace cw {
namespace {

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
// Counts single values over both channels: 44100 * 2 * 2 = 176400.
constexpr size_t QueuedSamples = SampleRate * Channels * 2;  ///< Two seconds ahead, at most, in memory.
constexpr int BufferCount = 6;
// A tenth of a second, 8820 samples, so six full buffers hold 0.6 seconds.
constexpr size_t SamplesPerBuffer = SampleRate * Channels / 10;
constexpr size_t LongestPlaylist = 64 << 10;
// The http and https protocols run over tcp and tls, so FFmpeg must be allowed those too.
constexpr const char* WebProtocols = "http,https,tcp,tls";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The query is cut off and case ignored, so "/List.PLS?id=1" counts as a playlist.
bool IsPlaylistAddress(std::string_view address) {
    const std::string path = Lowered(address.substr(0, address.find('?')));
    return path.ends_with(".m3u") || path.ends_with(".pls");
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    const std::string lowered = Lowered(address.substr(0, 8));
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

std::optional<std::string> FirstPlaylistEntry(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: `end` is then the text's size, and `start` passes it
        // and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        // A .pls entry is "File1=address"; an .m3u entry is the address alone.
        if (Lowered(line).starts_with("file")) {
            if (const size_t equals = line.find('='); equals != line.npos) line = Trimmed(line.substr(equals + 1));
        }
        // Comments, headers and relative paths fail this test and are passed over.
        if (IsWebAddress(line)) return line;
    }
    return std::nullopt;
}

/// Works on its own thread, on nothing but what it owns; the main thread reads its output under the lock.
struct StreamPlayer::Decoder {
    enum class State { Connecting, Playing, Ended, Failed };

    std::mutex lock;
    std::condition_variable roomToWrite;
    std::deque<int16_t> samples;
    State state = State::Connecting;
    std::string error;
    std::vector<std::pair<std::string, std::string>> tags;
    std::atomic<bool> stopping = false;
    std::thread thread;

    explicit Decoder(std::string address) {
        // Started in the body, once every member the thread uses has been built.
        thread = std::thread([this, address = std::move(address)] { Run(address); });
    }

    ~Decoder() {
        stopping = true;
        roomToWrite.notify_all();
        thread.join();
    }

    void Fail(std::string why) {
        const std::scoped_lock hold(lock);
        state = State::Failed;
        error = std::move(why);
    }

    // FFmpeg calls this while it waits on the network; a nonzero answer makes the call give up.
    static int Interrupted(void* self) { return static_cast<Decoder*>(self)->stopping.load(); }

    // The caller frees the result, because the open calls take out the options they know and leave
    // the rest.
    AVDictionary* WebOnly() const {
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", WebProtocols, 0);
        av_dict_set(&options, "rw_timeout", "10000000", 0);
        return options;
    }

    /// A playlist's first web entry; any other address as it is.
    std::optional<std::string> Resolve(const std::string& address) {
        if (!IsPlaylistAddress(address)) return address;
        AVIOContext* io = nullptr;
        AVDictionary* options = WebOnly();
        const AVIOInterruptCB interrupt{Interrupted, this};
        const int opened = avio_open2(&io, address.c_str(), AVIO_FLAG_READ, &interrupt, &options);
        av_dict_free(&options);
        if (opened < 0) return Fail("the playlist cannot be read: " + AvError(opened)), std::nullopt;
        std::string text(LongestPlaylist, '\0');
        const int read = avio_read(io, reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()));
        avio_closep(&io);
        // A failed read leaves empty text, which is then reported as having no web address.
        text.resize(std::max(read, 0));
        std::optional<std::string> entry = FirstPlaylistEntry(text);
        if (!entry) Fail("the playlist has no web address");
        return entry;
    }

    void Run(const std::string& address) {
        const std::optional<std::string> source = Resolve(address);
        if (!source || stopping) return;

        // Allocated by hand so that the interrupt callback is in place before the connection
        // opens.
        AVFormatContext* format = avformat_alloc_context();
        format->interrupt_callback = {Interrupted, this};
        AVDictionary* options = WebOnly();
        int status = avformat_open_input(&format, source->c_str(), nullptr, &options);
        av_dict_free(&options);
        // On failure `avformat_open_input` has freed the context itself, so nothing is left to
        // close.
        if (status < 0) return Fail("the stream cannot be opened: " + AvError(status));
        Decode(*format);
        avformat_close_input(&format);
    }

    void Decode(AVFormatContext& format) {
        if (const int found = avformat_find_stream_info(&format, nullptr); found < 0) {
            return Fail("the stream is not sound: " + AvError(found));
        }
        const AVCodec* codec = nullptr;
        const int stream = av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream < 0 || !codec) return Fail("the stream holds no sound that can be played");
        for (const AVDictionaryEntry* tag = nullptr;
             (tag = av_dict_get(format.metadata, "", tag, AV_DICT_IGNORE_SUFFIX));) {
            const std::scoped_lock hold(lock);
            tags.emplace_back(Lowered(tag->key), tag->value);
        }

        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format.streams[stream]->codecpar);
        SwrContext* resampler = nullptr;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        // The checks stop at the first failure, so `resampler` may still be null below; `swr_free`
        // accepts that.
        if (avcodec_open2(context, codec, nullptr) < 0 ||
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, SampleRate, &context->ch_layout,
                                context->sample_fmt, context->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler) < 0) {
            Fail("the sound cannot be decoded");
        } else {
            Pump(format, stream, *context, *resampler);
        }
        swr_free(&resampler);
        avcodec_free_context(&context);
    }

    void Pump(AVFormatContext& format, int stream, AVCodecContext& context, SwrContext& resampler) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::vector<int16_t> converted;
        bool ended = false;
        while (!stopping && !ended) {
            const int read = av_read_frame(&format, packet);
            // Both a normal end and an error leave the loop, but only after the decoder is drained
            // below.
            ended = read < 0;
            if (!ended && packet->stream_index != stream) {
                av_packet_unref(packet);
                continue;
            }
            // A null packet tells the decoder that no more input comes, so that it gives out the
            // frames it held back.
            avcodec_send_packet(&context, ended ? nullptr : packet);
            av_packet_unref(packet);
            while (!stopping && avcodec_receive_frame(&context, frame) == 0) {
                // An upper bound per channel, including what the resampler still holds; `made` is
                // the true count.
                const int most = swr_get_out_samples(&resampler, frame->nb_samples);
                converted.resize(static_cast<size_t>(most) * Channels);
                uint8_t* out[] = {reinterpret_cast<uint8_t*>(converted.data())};
                const int made = swr_convert(&resampler, out, most, const_cast<const uint8_t**>(frame->extended_data),
                                             frame->nb_samples);
                if (made > 0) Hand(std::span(converted.data(), static_cast<size_t>(made) * Channels));
            }
            // While stopping, the read fails because `Interrupted` cut it short, which is not an
            // error to report.
            if (ended && read != AVERROR_EOF && !stopping) {
                av_frame_free(&frame);
                av_packet_free(&packet);
                return Fail("the stream broke off: " + AvError(read));
            }
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        const std::scoped_lock hold(lock);
        if (state != State::Failed) state = State::Ended;
    }

    void Hand(std::span<const int16_t> part) {
        std::unique_lock hold(lock);
        // The limit is tested before the part goes in, so the queue can pass it by almost one
        // part.
        roomToWrite.wait(hold, [&] { return stopping || samples.size() < QueuedSamples; });
        samples.insert(samples.end(), part.begin(), part.end());
        // The first decoded samples, not the open connection, end the connecting state.
        if (state == State::Connecting) state = State::Playing;
    }

    /// Up to `count` samples, and whether more may come.
    bool Take(std::vector<int16_t>& into, size_t count) {
        const std::scoped_lock hold(lock);
        // A slow network gives fewer than asked for, or none, and the answer is still true.
        const size_t taken = std::min(count, samples.size());
        into.assign(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(taken));
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(taken));
        roomToWrite.notify_all();
        return state == State::Connecting || state == State::Playing || !samples.empty();
    }
};

StreamPlayer::StreamPlayer() {
    Service<Audio>();
    // Streams that bend the rules a little still play; the player hears of real failures through `OnError`.
    av_log_set_level(AV_LOG_ERROR);
    m_allBuffers.resize(BufferCount);
    alGenBuffers(BufferCount, m_allBuffers.data());
    m_freeBuffers = m_allBuffers;
}

StreamPlayer::~StreamPlayer() {
    m_decoder.reset();
    // The voice must go before the buffers, which OpenAL will not delete while attached.
    if (m_voice) alDeleteSources(1, &m_voice);
    alDeleteBuffers(static_cast<int>(m_allBuffers.size()), m_allBuffers.data());
}

bool StreamPlayer::IsPlaying() const {
    return m_decoder != nullptr;
}

void StreamPlayer::Play() {
    // Raises the stopped event for the earlier address before `m_playing` changes.
    if (m_decoder) Stop();
    m_playing = Address;
    m_paused = false;
    m_started = false;
    if (!IsWebAddress(m_playing)) {
        OnError.Raise(m_playing, "only web addresses are played");
        return;
    }
    m_decoder = std::make_unique<Decoder>(m_playing);
    if (!m_voice) alGenSources(1, &m_voice);
    // A source relative to the listener, left at position zero, stays at the ears.
    alSourcei(m_voice, AL_SOURCE_RELATIVE, AL_TRUE);
}

void StreamPlayer::Stop() {
    if (!m_decoder) return;
    Finish(false);
}

void StreamPlayer::Finish(bool byItself) {
    m_decoder.reset();
    m_paused = false;
    if (m_voice) {
        // Stopping marks every queued buffer as processed, and setting the buffer to 0 then
        // empties the queue, so the whole set is free again.
        alSourceStop(m_voice);
        alSourcei(m_voice, AL_BUFFER, 0);
    }
    m_freeBuffers = m_allBuffers;
    // A copy, because a handler may call `Play` and so change `m_playing`.
    const std::string stopped = m_playing;
    OnPlaybackStopped.Raise(stopped);
    // A handler that has set another `Address` prevents the restart.
    if (byItself && ContinuousStreaming && Address == stopped) Play();
}

void StreamPlayer::Pause(bool paused) {
    if (!m_decoder || m_paused == paused) return;
    m_paused = paused;
    if (m_voice) paused ? alSourcePause(m_voice) : alSourcePlay(m_voice);
    OnPlaybackPaused.Raise(m_playing, paused);
}

void StreamPlayer::OnBeginFrame() {
    if (!m_decoder) return;
    std::vector<std::pair<std::string, std::string>> tags;
    Decoder::State state;
    std::string error;
    {
        // Copies are taken under the lock and the events raised after it, so handlers never hold
        // up the decoder.
        const std::scoped_lock hold(m_decoder->lock);
        tags.swap(m_decoder->tags);
        state = m_decoder->state;
        error = m_decoder->error;
    }
    const std::string name = m_playing;
    for (const auto& [tag, value] : tags) OnTagChanged.Raise(name, tag, value);
    if (state == Decoder::State::Failed) {
        // Finished first, so that a handler of `OnError` finds the player stopped and may call
        // `Play`.
        Finish(false);
        OnError.Raise(name, error);
    }
}

void StreamPlayer::OnRender() {
    // Feeding a paused voice would restart it, as `Feed` plays a voice that has buffers but is not
    // playing.
    if (m_decoder && !m_paused) Feed();
    if (m_voice) alSourcef(m_voice, AL_GAIN, std::clamp(Volume, 0.0f, 1.0f));
}

void StreamPlayer::Feed() {
    TakeBackPlayedBuffers(m_voice, m_freeBuffers);
    std::vector<int16_t> part;
    bool more = true;
    while (!m_freeBuffers.empty() && more) {
        more = m_decoder->Take(part, SamplesPerBuffer);
        // Nothing is waiting in the queue: the buffer stays on the free list for a later frame.
        if (part.empty()) break;
        const ALuint buffer = m_freeBuffers.back();
        m_freeBuffers.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO16, part.data(), static_cast<ALsizei>(part.size() * sizeof(int16_t)),
                     SampleRate);
        alSourceQueueBuffers(m_voice, 1, &buffer);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(m_voice, AL_SOURCE_STATE, &state);
    alGetSourcei(m_voice, AL_BUFFERS_QUEUED, &queued);
    // A source that ran dry while the network was slow starts again once there is sound for it.
    if (state != AL_PLAYING && queued > 0) {
        alSourcePlay(m_voice);
        if (!std::exchange(m_started, true)) OnPlaybackStarted.Raise(m_playing);
    }
    // `more` is false only once decoding has ended or failed and the queue is empty; the voice
    // must also have played its last buffer.
    if (!more && queued == 0) Finish(true);
}

}  // namespace cw
