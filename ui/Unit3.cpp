#include "ui/Unit3.h"

#include "ui/platform/Fonts.h"

TfrmData* frmData = nullptr;

TfrmData::TfrmData(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmData"));
  setWindowTitle(QStringLiteral("快捷资料库"));
  setFont(tavro::ui::SongFont(12));
  setGeometry(245, 91, 386, 379);
}
