#include "windows/about_form.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "app_identity.h"
#include "ui/game_texts.h"
#include "ui/scaled_art.h"
#include "windows/clipboard_text.h"
#include "windows/hand_layout.h"
#include "windows/show_over_main.h"

namespace tambly {

namespace {

// White on black, so the texts sit on the dark picture without a grey box.
QLabel* MakeWhiteLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    QLabel* label = MakeLabel(parent, name, text, left, top);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

struct SystemBeep : AlertSound {
    void Beep() override { QApplication::beep(); }
};

}  // namespace

TForm4::TForm4(QWidget* mainWindow, std::unique_ptr<AlertSound> alert)
    : QWidget(mainWindow, Qt::Tool),
      mainWindow_(mainWindow),
      alert_(alert ? std::move(alert) : std::make_unique<SystemBeep>()) {
    SetUpSecondaryWindow(this, tr("О программе"), QSize(396, 220));

    // The picture is a few pixels larger than the window and is simply cut
    // off at the right and bottom, never scaled.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 401, 225);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);

    Label1 = MakeWhiteLabel(this, "Label1", tr("Игра \"%1\"").arg(GameTexts::GameName()), 8, 8);
    Label2 =
        MakeWhiteLabel(this, "Label2", tr("Версия: %1").arg(QLatin1String(kVersionLabel)), 8, 32);
    Label3 = MakeWhiteLabel(this, "Label3", tr("Разработка: Kelvor"), 8, 56);
    Label4 = MakeWhiteLabel(this, "Label4", QLatin1String(kContactAddress), 176, 56);
    Label4->setToolTip(tr("Кликни дважды чтобы скопировать в буфер"));
    Label4->installEventFilter(this);
    Label5 = MakeWhiteLabel(this, "Label5", QStringLiteral("© Kelvor Games, 2026"), 8, 80);

    // The Russian "ОК" is written in Cyrillic letters, like the rest of the window.
    Button1 = new QPushButton(tr("ОК"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(296, 136, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    // The picture, named by the texts it carries, labels the button that has
    // the focus, so a screen reader reads the texts as the window opens,
    // before the button itself (it reads one label of a control, not five).
    Image1->setAccessibleName(QStringList{Label1->text(), Label2->text(),
                                          Label3->text() + u' ' + Label4->text(), Label5->text()}
                                  .join(QStringLiteral(". ")));
    Image1->setBuddy(Button1);
}

TForm4::~TForm4() = default;

void TForm4::ShowAbout() {
    ShowCentredOver(this, mainWindow_);
}

void TForm4::showEvent(QShowEvent* event) {
    // Decoded on the first showing: most games never open this window.
    if (Image1->pixmap().isNull()) {
        Image1->setPixmap(QPixmap::fromImage(
            ArtForRatio(QStringLiteral(":/images/about.png"), devicePixelRatioF())));
    }
    QWidget::showEvent(event);
}

void TForm4::Label4DblClick() {
    CopyTextToClipboard(Label4->text());
    alert_->Beep();
}

void TForm4::Button1Click() {
    close();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label4 && event->type() == QEvent::MouseButtonDblClick) {
        Label4DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tambly
