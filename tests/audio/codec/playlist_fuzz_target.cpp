// Fuzz entry point for music playlists: parsed, its jumps followed, then opened by the
// player over the shipped music and played for a while.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/player/kxim_player.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

using kx::audio::player::KXIMPlayer;
using kx::audio::player::KXIMPlaylist;

// The player's own steps, without a sound system to pull them.
class Player : public KXIMPlayer {
public:
    Player() : KXIMPlayer(0, 0) {}
    using KXIMPlayer::close;
    using KXIMPlayer::fillFrom;
    using KXIMPlayer::open;
};

kx::fuzz::DataFileSystem* files = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    files = new kx::fuzz::DataFileSystem(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    files->forgetFetched();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const KXIMPlaylist playlist = KXIMPlaylist::parse(text);
    if (playlist.jumpsResolve()) {
        kx::u32 at = 0;
        for (int step = 0; step < 64 && at < playlist.sequence.size(); ++step) {
            at = playlist.next(at);
        }
    }
    (void)playlist.setting("root");
    files->put("audio/music/fuzz.kxim", std::vector<kx::u8>(data, data + size));
    Player player;
    if (player.open("audio/music/fuzz.kxim")) {
        std::vector<float> buffer(2 * 4096);
        for (int piece = 0; piece < 8; ++piece) {
            if (player.fillFrom(kx::audio::codec::SampleType::Float, nullptr, buffer.data(), 2,
                                4096) <= 0) {
                break;
            }
        }
        player.close();
    }
    return 0;
}
