// Texts and layout of the assert dialog. Positions and sizes are dialog
// units of the platform dialog's layout (a quarter of the font's average character
// width across, an eighth of its height down).
#pragma once

namespace kx::port::dialog {

struct ControlRect {
    int x, y, width, height;
};

inline constexpr const char* kDialogCaption = "Assert failed!";
inline constexpr ControlRect kDialogSize{0, 0, 474, 301};

inline constexpr const char* kDebugText = "Coredump/&Debug";
inline constexpr const char* kContinueText = "&Continue";
inline constexpr const char* kExitText = "E&xit";
inline constexpr const char* kIgnoreText = "&Ignore this assert";
inline constexpr const char* kInfoGroupText = "Info";
inline constexpr const char* kLocationInitialText = "Static";

inline constexpr ControlRect kDebugRect{7, 227, 66, 14};
inline constexpr ControlRect kContinueRect{7, 243, 66, 14};
inline constexpr ControlRect kExitRect{7, 260, 66, 14};
inline constexpr ControlRect kIgnoreRect{7, 214, 70, 10};
inline constexpr ControlRect kFrameListRect{83, 217, 384, 58};
inline constexpr ControlRect kPictureRect{7, 4, 68, 79};
inline constexpr ControlRect kLocationRect{7, 283, 460, 11};
inline constexpr ControlRect kReportRect{83, 4, 384, 209};
inline constexpr ControlRect kInfoGroupRect{7, 87, 68, 122};
inline constexpr ControlRect kInfoRect{14, 98, 54, 100};

}  // namespace kx::port::dialog
