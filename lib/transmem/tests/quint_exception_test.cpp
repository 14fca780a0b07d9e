/*
 * Checks how error codes become exceptions, from the message table up to the handlers that catch
 * them. A code is looked up in errCodeDescs for its text, and throwExceptionByError picks the
 * class to throw for it. The file-related classes add a file name to their cause. The last test
 * fixes the base-class relations that callers' catch clauses depend on.
 */
#include "transmem/support/quint_exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quintaris::exception;

TEST(QuintException, CodeTakesTableTextOrOtherError) {
    // メモリ不足 in Shift-JIS.
    EXPECT_STREQ(QuintException(-1000).getCause(), "\x83\x81\x83\x82\x83\x8A\x95s\x91\xAB");
    // A code without a table row keeps its number and only its text falls back.
    QuintException unknown(-12345);
    EXPECT_STREQ(unknown.getCause(), "other error");
    EXPECT_EQ(unknown.getErrorCode(), -12345);
    // An exception built from text alone still needs a number, and -9998 is the one it reports.
    QuintException textOnly("broken");
    EXPECT_EQ(textOnly.getErrorCode(), -9998);
    EXPECT_STREQ(textOnly.getCause(), "broken");
    // A text passed with a code is used as it stands, so a caller can be more specific than the
    // table.
    QuintException both(-1001, "given");
    EXPECT_STREQ(both.getCause(), "given");
}

TEST(QuintException, TableHasEveryCodeOnceInOrderAndFirstMatchWins) {
    int rows = 0;
    // The table carries no length; the loop ends at a closing row with code 0. Without that row it
    // would read past the array, so new rows must go before it.
    for (const ErrCodeDesc* r = errCodeDescs; r->code < 0; ++r) ++rows;
    EXPECT_EQ(rows, 67);  // 66 codes and the second, unreachable row of -4039
    EXPECT_EQ(errCodeDescs[rows].code, 0);
    EXPECT_EQ(errCodeDescs[rows].message, nullptr);
    // 辞書の数が最大数を超えた: the first of the two -4039 rows.
    EXPECT_STREQ(errorMessageOf(-4039),
                 "\x8E\xAB\x8F\x91\x82\xCC\x90\x94\x82\xAA\x8D\xC5\x91\xE5\x90\x94\x82\xF0\x92"
                 "\xB4\x82\xA6\x82\xBD");
    // The bare lookup answers null for a code without a row, whereas an exception built from an
    // unknown code says other error. Callers of the lookup must test for null.
    EXPECT_EQ(errorMessageOf(-4009), nullptr);
    EXPECT_EQ(errorMessageOf(0), nullptr);
    // -2017 spans two lines.
    EXPECT_NE(std::string(errorMessageOf(-2017)).find('\n'), std::string::npos);
}

TEST(QuintException, FileErrorsComposeCauseAndFileName) {
    // Without a cause the class supplies its own wording, and the file name follows in brackets.
    // getFileName gives the name alone.
    CannotOpenFile byDefault("a.ty2", -2000);
    EXPECT_STREQ(byDefault.getCause(), "cannot open dictionary (a.ty2)");
    EXPECT_EQ(byDefault.getFileName(), "a.ty2");
    EXPECT_EQ(byDefault.getErrorCode(), -2000);
    // The cause comes first and the file name second. Both are strings, so swapping them would
    // compile without a warning.
    CannotOpenFile withCause("open", "a.ty2", -2000);
    EXPECT_STREQ(withCause.getCause(), "open (a.ty2)");
}

// Throws for the code and reports the text seen by a handler for E. A handler for E also accepts
// classes derived from E, so the typeid comparison is needed to tell whether the class is exactly
// E. If another type is thrown, or nothing, the result is an empty string and false.
template <class E>
std::string thrownDescription(int code, bool* isExactly) {
    try {
        throwExceptionByError(code);
    } catch (const E& e) {
        *isExactly = typeid(e) == typeid(E);
        EXPECT_EQ(e.getErrorCode(), code) << code;
        // The return type is std::string, so the text is copied before the exception object goes
        // away at the end of the handler.
        return e.getCause();
    } catch (...) {
    }
    *isExactly = false;
    return "";
}

TEST(QuintException, ThrowByErrorPicksTheClass) {
    struct Case {
        int code;
        // Every instantiation of the probe template has this one signature, which lets a row name
        // its expected class as plain data.
        std::string (*probe)(int, bool*);
        const char* description;
    };
    // The class does not follow from the number range: -2014 lies among the file codes but gives a
    // DictionaryError, and -2009 gives a plain QuintException with its table text. The doubled
    // brackets arise because the default file name is itself written in brackets.
    const Case cases[] = {
        {-2000, thrownDescription<CannotOpenFile>, "cannot open dictionary ((unknown))"},
        {-2001, thrownDescription<CannotCloseFile>, "cannot close dictionary ((unknown))"},
        {-2002, thrownDescription<CannotReadFile>, "cannot read dictionary ((unknown))"},
        {-2004, thrownDescription<CannotWriteFile>, "cannot write dictionary ((unknown))"},
        {-2017, thrownDescription<InvalidFileFormat>, "invalid file format ((unknown))"},
        {-2019, thrownDescription<CannotCreateFile>, "cannot create dictionary ((unknown))"},
        {-2003, thrownDescription<FileAccessError>, "file access error ((unknown))"},
        {-2020, thrownDescription<FileAccessError>, "file access error ((unknown))"},
        {-2014, thrownDescription<DictionaryError>, "dictionary logical error ((unknown))"},
        {-4050, thrownDescription<DictionaryError>, "dictionary logical error ((unknown))"},
        {-4051, thrownDescription<OldRevisionOfDictionary>,
         "dictionary's revision is old ((unknown))"},
        {-4052, thrownDescription<DictionaryIsReadOnly>, "dictionary is read only ((unknown))"},
        // サーバーにコネクトできません
        {-2009, thrownDescription<QuintException>,
         "\x83T\x81[\x83o\x81[\x82\xC9\x83R\x83l\x83N\x83g\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82"
         "\xF1"},
        {-5555, thrownDescription<QuintException>, "other error"},
    };
    for (const Case& c : cases) {
        bool exact = false;
        EXPECT_EQ(c.probe(c.code, &exact), c.description) << c.code;
        EXPECT_TRUE(exact) << c.code;
    }
}

TEST(QuintException, HandlersCatchByBase) {
    // The parameter is generic because throw uses the static type of its operand. A parameter of a
    // base class would slice the object, and the test would always see that base.
    auto caughtAsFileError = [](auto e) {
        try {
            throw e;
        } catch (const FileAccessError&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    EXPECT_TRUE(caughtAsFileError(CannotCreateFile("x", -2019)));
    EXPECT_TRUE(caughtAsFileError(CannotReadFile("x", -2002)));
    EXPECT_TRUE(caughtAsFileError(DictionaryIsReadOnly("x", -4052)));
    bool dictionaryCaughtFormat = false;
    try {
        throw InvalidFileFormat("x", -2017);
    } catch (const DictionaryError&) {
        // The handler for the base QuintException stands second, so it takes the exception only if
        // DictionaryError does not match. In the reverse order this flag could never be set.
        dictionaryCaughtFormat = true;
    } catch (const QuintException&) {
    }
    EXPECT_FALSE(dictionaryCaughtFormat);
}

}  // namespace
