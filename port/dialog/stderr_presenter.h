// The assert dialog without a display: the report goes to stderr and the
// answer is "no dialog".
#pragma once

#include "port/dialog/dialog_presenter.h"

namespace kx::port::dialog {

class StderrPresenter final : public DialogPresenter {
public:
    DialogAnswer run(const DialogModel& model) override;
};

}  // namespace kx::port::dialog
