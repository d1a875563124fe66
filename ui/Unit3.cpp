#include "ui/Unit3.h"

#include <QShowEvent>

#include "ui/platform/Fonts.h"
#include "ui/platform/Shell.h"

TfrmData* frmData = nullptr;

TfrmData::TfrmData(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      file_(tavro::LocateLibrary(tavro::ui::ExecutableFolder().toStdString()).path) {
  setObjectName(QStringLiteral("frmData"));
  setWindowTitle(QStringLiteral("快捷资料库"));
  setFont(tavro::ui::SongFont(12));
  setGeometry(245, 91, 386, 379);
  FormCreate();
}

void TfrmData::FormCreate() { FormShow(); }

void TfrmData::FormShow() { file_.Load(Tree); }

void TfrmData::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}
