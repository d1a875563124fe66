#include "ui/Unit4.h"

#include "ui/platform/Fonts.h"

TInputDialog* InputDialog = nullptr;

TInputDialog::TInputDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("InputDialog"));
  setFont(tavro::ui::SongFont(12));
}
