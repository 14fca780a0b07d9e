#pragma once
// Small string filters applied where text crosses between the interface and the engine.
// Each returns a new string; a null string in gives a null string out where noted.

#include <QChar>
#include <QString>

QString dotFilter(const QString& s);                 // U+2022 bullet -> U+00B7 middle dot
QString apostropheFilter(const QString& s);          // U+2019 -> '
QString doubleVerticalLineFilter(const QString& s);  // U+2225 -> U+2016
QString daggerFilter(const QString& s);              // U+2020 dagger -> backslash, '|'
// Every occurrence of from (compared literally) replaced.
QString unicharFilter(const QString& s, QChar from, QChar to);
QString unicharFilterWithString(const QString& s, QChar from, const QString& to);
// U+0080..U+00FF except the yen sign replaced by plain ASCII stand-ins ("e", "1/2", "(C)").
QString eightBitsCharFilter(const QString& s);
// Without leading (trailing, both) spaces U+0020 and ideographic spaces U+3000; null in,
// null out.
QString headSpaceRemoveFilter(const QString& s);
QString endSpaceRemoveFilter(const QString& s);
QString headAndEndSpaceRemoveFilter(const QString& s);
// Every line (ended by CR, LF, CR LF, U+2028 or U+2029) without its leading spaces.
QString removeLineHeadSpaceFilter(const QString& s);
// Without any CR and LF.
QString returnFilter(const QString& s);
// TAB and CR become LF, runs of LF collapse into one, each LF becomes a space.
QString returnAndTabFilter(const QString& s);
// Without the control sequences backslash-underscore and yen-underscore; null in, null out.
QString ignoredControlTextFilter(const QString& s);
// Whether s holds the yen sign U+00A5.
bool yenMarkExist(const QString& s);
