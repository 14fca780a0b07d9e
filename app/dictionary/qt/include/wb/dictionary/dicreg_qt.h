#pragma once
// The Qt side of the registration helpers: Shift-JIS conversions to and from QString, the
// message functions (every one through wb::showAlert) and a validator that keeps a field
// within a number of Shift-JIS bytes.

#include <QByteArray>
#include <QString>
#include <QValidator>
#include <string>

// The converter's Shift-JIS bytes (ending in a zero byte) and one more zero byte.
QByteArray SJISString(const QString& text);
// The Shift-JIS bytes up to the first zero byte.
std::string StdStringWithNSString(const QString& text);
// The text of Shift-JIS bytes, every backslash shown as the yen sign.
QString NSStringWithCString(const char* bytes);
QString NSStringWithStdString(const std::string& bytes);

// Alerts with a formatted Shift-JIS title (no length limit). AnswerDialog: true for OK.
void AlertDialog(const char* format, ...);
bool AnswerDialog(const char* format, ...);
void ErrorDialog(const char* format, ...);
// Entry n of a message table: kinds 0 and 1 tell (false), 2 and 3 ask (true for OK), others
// show nothing. In the JE edition table 0 shows the argument itself.
bool DialogMessagef(int kind, int table, int n, const char* argument);
bool DialogMessagef(int kind, int table, int n);
// A library or parser code as a message: parse codes (below -9999) by the "DicReg" texts,
// others by DialogMessagef (kind, table, n).
void SrvErrMessage(int code, int kind, int table, int n);

// Accepts at most limit Shift-JIS bytes; fixup() cuts the last characters until it fits.
class TRTextLimitFormatter : public QValidator {
    Q_OBJECT
public:
    explicit TRTextLimitFormatter(int limit, QObject* parent = nullptr);
    static TRTextLimitFormatter* textLimitformatterWithLength(int limit, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    int limit() const { return length_ - 1; }

private:
    int length_;  // the limit plus one
};
