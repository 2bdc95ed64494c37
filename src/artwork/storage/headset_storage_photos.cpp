// Taking photos.

#include "artwork/storage/camera_capture.h"
#include "artwork/storage/headset_storage.h"
#include "artwork/storage/save_folder.h"
#include "platform/render/camera.h"
#include "player/feedback/audio_helper.h"
#include "player/phone/phone_reports.h"

namespace cw {
namespace {

const IVec2 PhotoSize{2560, 1440};

}  // namespace

void CWVR_IO_Android::TakeAndroidScreenshot(Camera* camera) {
    Run(HiResScreenShot(camera));
}

Routine CWVR_IO_Android::HiResScreenShot(Ref<Camera> camera) {
    // A name is free until its file is there, so the next photo waits for that.
    const Turn turn = co_await TakeTurn(&m_photoTurn);
    AudioHelper::Play("CameraFlash");
    const Path file = FreeTimeStampedPath(RootPath() / "Photos", ".jpg");
    const Result<void> taken = co_await ScreenshotFromCamera(file, camera, PhotoSize);
    if (!taken) LogError("The photo was not saved: {}", taken.Message());
    ShowPhonePage(taken ? "PhotoTaken" : "PhotoFailed");
}

}  // namespace cw
