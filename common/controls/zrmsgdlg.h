// The suite's own modal message box: a caption and picture by message type, the message in a
// text sheet that sizes the box, German buttons ("&Ja", "&Nein", "&OK", "&Abbruch") and, for a
// message that holds a <link>...</link> part, a button that copies the link to the clipboard.
// It answers the keyboard as its captions promise; a key it cannot take rings the bell.
// The main program and the satellite programs size and lay it out slightly differently; the layout
// is chosen once per program (SetMsgDlgLayout).
#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class TTextFolie;
class TMsgPanel;

enum class TMsgDlgLayout {
    Main,      // the main program and its companion programs
    Satellite, // all other programs
};

void SetMsgDlgLayout(TMsgDlgLayout layout);
TMsgDlgLayout MsgDlgLayout();

class TZRMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZRMsgDlg(QWidget* parent = nullptr, TMsgDlgLayout layout = MsgDlgLayout());

    // Caption and picture by message type (0 warning ... 4 notice without picture).
    void SetMsgDlgType(int type);
    // The message lines ("\r\n" separates lines) and the size of the box.
    void SetMsgDlgMsg(const QString& text);
    // Visible buttons (bits 1 Ja, 2 Nein, 4 OK, 8 Abbruch), their places and a minimum width.
    void SetMsgDlgButtons(int buttons);
    // Font height of the message (negative: pixel height of the characters); line height follows.
    void SetFontHeight(int height);
    void SetHelpCtx(int helpCtx) { helpCtx_ = helpCtx; }

    int MsgDlgType() const { return type_; }
    int MsgDlgButtons() const { return buttons_; }
    QString LinkText() const { return linkText_; }
    QStringList MessageLines() const;
    TMsgDlgLayout Layout() const { return layout_; }

    void YesBtnClick();
    void NoBtnClick();
    void OKBtnClick();
    void CancelBtnClick();
    void LinkBtnClick();

    // A close of the box by its close box or Escape gives 2 (cancel).
    void reject() override;

    TMsgPanel* Panel1;
    TMsgPanel* Panel2;
    TMsgPanel* Panel3;
    TMsgPanel* Panel4;
    TMsgPanel* Panel5;
    QPushButton* YesBtn;
    QPushButton* NoBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* LinkBtn;
    QToolButton* aktpic;
    TTextFolie* Textfolie1;
    QLineEdit* Edit1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Return presses the focused button, a caption's letter its button (with or without Alt),
    // Escape closes the box; any other key rings the bell and leaves the box waiting.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutPanels();
    // The button Return presses: the focused one, else the first shown (the one that takes the
    // focus when the box opens); null when none is shown.
    QPushButton* focusButton() const;
    void setDialogWidth(int width);
    int panel3Width() const;

    TMsgDlgLayout layout_;
    int type_ = -1;
    int buttons_ = 0;
    int helpCtx_ = 0;
    QString linkText_;
};

// The message box while ZRMessageDlg shows it; null otherwise.
extern TZRMsgDlg* ZRMsgDlg;

// A plain coloured panel of the message box; a click on it runs its click action.
class TMsgPanel : public QWidget {
    Q_OBJECT
public:
    explicit TMsgPanel(const QColor& color, QWidget* parent = nullptr);
    std::function<void()> onClick;
    // Draws a sunken line along the top edge.
    bool bevelTop = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
};
