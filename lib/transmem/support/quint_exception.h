#pragma once
// The exception tree of the translation-memory library and its table of error codes.
//
// Inside the library every failure is thrown as a QuintException (or a subclass) carrying a
// negative code of errCodeDescs and a description. At the flat engine interface the code is
// returned instead and turned back into an exception on the calling side with
// throwExceptionByError; the file name and cause are not carried across that boundary.
//
// Descriptions taken from the table are Shift-JIS bytes; the default cause texts of the file
// errors are ASCII. Exception objects are plain values; the table is constant.

#include <string>

namespace quintaris::exception {

// One row of the code table. The table ends with a row whose code is 0 and text null.
struct ErrCodeDesc {
    int code;
    const char* message;
};

// The code table in lookup order (first match wins).
extern const ErrCodeDesc errCodeDescs[];

// The table text of `code`, or null when the table has no row for it.
const char* errorMessageOf(int code);

class QuintException {
public:
    // Code with the table's text, or "other error" when the table has no row for it.
    explicit QuintException(int code);
    // Both taken unchanged; the table is not consulted.
    QuintException(int code, std::string description);
    // Code -9998 with the text unchanged.
    explicit QuintException(std::string description);
    explicit QuintException(const char* description) : QuintException(std::string(description)) {}
    virtual ~QuintException();

    // The description; owned by the exception.
    virtual const char* getCause() const;

    // Replaces the description by the table text of `code` when the table has one.
    void setDescription(int code);

    int getErrorCode() const { return errorCode_; }
    const std::string& getDescription() const { return description_; }

protected:
    int errorCode_;
    std::string description_;
};

// A failure concerning one file. The description is cause + " (" + file name + ")".
class FileAccessError : public QuintException {
public:
    FileAccessError(const std::string& cause, const std::string& fileName, int code);
    FileAccessError(const std::string& fileName, int code)
        : FileAccessError("file access error", fileName, code) {}
    ~FileAccessError() override;

    virtual const std::string& getFileName() const { return fileName_; }

private:
    std::string fileName_;
};

// Each class below adds only its default cause text. The three-argument constructor replaces
// that text by the given cause.
#define QUINT_FILE_ERROR_CLASS(Name, Base, DefaultCause)                                    \
    class Name : public Base {                                                              \
    public:                                                                                 \
        Name(const std::string& cause, const std::string& fileName, int code)               \
            : Base(cause, fileName, code) {}                                                \
        Name(const std::string& fileName, int code) : Base(DefaultCause, fileName, code) {} \
    };

QUINT_FILE_ERROR_CLASS(ReadAccessError, FileAccessError, "dictionary read error")
QUINT_FILE_ERROR_CLASS(CannotReadFile, ReadAccessError, "cannot read dictionary")
QUINT_FILE_ERROR_CLASS(WriteAccessError, FileAccessError, "dictionary write error")
QUINT_FILE_ERROR_CLASS(CannotWriteFile, WriteAccessError, "cannot write dictionary")
QUINT_FILE_ERROR_CLASS(CannotCreateFile, WriteAccessError, "cannot create dictionary")
QUINT_FILE_ERROR_CLASS(CannotOpenFile, FileAccessError, "cannot open dictionary")
QUINT_FILE_ERROR_CLASS(CannotCloseFile, FileAccessError, "cannot close dictionary")
QUINT_FILE_ERROR_CLASS(FileNotFound, FileAccessError, "dictionary not found")
QUINT_FILE_ERROR_CLASS(InvalidFileFormat, FileAccessError, "invalid file format")
QUINT_FILE_ERROR_CLASS(DictionaryError, FileAccessError, "dictionary logical error")
QUINT_FILE_ERROR_CLASS(DictionaryIsReadOnly, DictionaryError, "dictionary is read only")
QUINT_FILE_ERROR_CLASS(OldRevisionOfDictionary, DictionaryError, "dictionary's revision is old")

#undef QUINT_FILE_ERROR_CLASS

// Throws the exception that `code` stands for, with the file name "(unknown)" and the class's
// default cause. REQUIRES: code < 0 (other codes throw a QuintException with "other error").
[[noreturn]] void throwExceptionByError(int code);

}  // namespace quintaris::exception
