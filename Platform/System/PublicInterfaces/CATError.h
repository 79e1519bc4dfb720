#ifndef CATError_h
#define CATError_h
// Errors: objects that tell why an operation failed.
//
// An error names a message key of a message catalogue (CATMsgCatalog.h) and
// carries the texts that fill the message's parameters /p1../pN. Its numeric
// identifier is the one given at construction or, failing that, the decimal
// number after the last '_' of the key ("KDNMessageUtil.Timeout_1005" -> 1005).
//
// Handing an error on with a result (GetReturn / CATGetLastError):
//
//   return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
//   ...
//   HRESULT hr = Callee();
//   if (FAILED(hr)) {
//     CATError* pError = CATError::CATGetLastError(hr);   // null: a plain failure
//     ...
//     if (pError) pError->Release();
//   }
//
// GetReturn(2, error) files the error under its return code and returns that
// code. The return code of an error is the one set with SetReturnCode or, when
// none was set, a failure code drawn for this error alone the first time it is
// filed (from a range that no standard code uses); filing the same error again
// returns the same code. CATGetLastError(hr) gives exactly the error filed
// under hr, so a plain failure code such as E_FAIL, which no error is filed
// under, never hands on an error left over from an earlier failure. When
// several errors share a code set with SetReturnCode, the most recently filed
// one is found.
//
// References: GetReturn and Throw take over the reference that the caller
// passes (the caller does not release it afterwards); CATGetLastError and a
// CATCatch block (CATErrorMacros.h) give the caller a reference of its own,
// which it releases or passes on.
//
// The table of filed errors keeps the 128 most recently filed codes; filing a
// 129th forgets the oldest (errors are handed on at once by the caller that
// receives the result, so an older code is no longer asked for).
// CATCleanLastError forgets every filed error. Fetching an error does not
// remove it: the same result may be asked for more than once.
//
// Thrown errors: Throw (or CATThrow, CATErrorMacros.h) throws a C++ exception
// of the one type CATError::ThrowSmartPtr, which holds a counted reference.
//
// The component model runs on one thread; the table is nevertheless locked.

#include <type_traits>
#include <string>
#include <vector>

#include "CATBaseUnknown.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

typedef unsigned int CATErrorId;

// An entry of an error class's table: identifier and message key.
struct CATErrorTableEntry {
  CATErrorId id;
  const char* msgId;
};

class CATError : public CATBaseUnknown {
  CATDeclareClass;

 public:
  // The exception that carries a thrown error (one counted reference).
  class ThrowSmartPtr {
   public:
    // Takes over one reference of iError.
    explicit ThrowSmartPtr(CATError* iError) noexcept : _error(iError) {}
    ThrowSmartPtr(const ThrowSmartPtr& iOther) noexcept : _error(iOther._error) {
      if (_error) _error->AddRef();
    }
    ThrowSmartPtr(ThrowSmartPtr&& iOther) noexcept : _error(iOther._error) { iOther._error = nullptr; }
    ThrowSmartPtr& operator=(const ThrowSmartPtr&) = delete;
    ~ThrowSmartPtr() {
      if (_error) _error->Release();
    }
    CATError* Get() const noexcept { return _error; }

   private:
    CATError* _error;
  };

  // Identifier only; the key is the one the class's error table gives for it.
  explicit CATError(CATErrorId iId);
  // Identifier, message key and catalogue name.
  CATError(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  // Message key and catalogue name; the identifier is read from the key.
  CATError(const char* iMsgId, const char* iCatalog);
  // A new error with the same identifier, key, catalogue, parameters, source
  // and set return code (a drawn return code is not copied).
  CATError(const CATError& iOther);
  CATError& operator=(const CATError&) = delete;
  ~CATError() override;

  // ---- identity -------------------------------------------------------------
  CATErrorId GetId() const;
  // The message key ("" when there is none).
  const char* GetMsgId() const;
  // The catalogue name ("" when there is none).
  const char* GetMsgCatalog() const;

  // ---- message parameters ----------------------------------------------------
  // SetNLSParameters(count, p1, p2, ...): the texts for /p1../pN of every part
  // of the message. Each parameter is a CATUnicodeString, a pointer to one
  // (null gives "") or a narrow UTF-8 text. A single pointer with a count above
  // 1 is read as an array of count texts. Only the first count parameters are
  // kept; fewer given than counted keeps those given.
  template <class... T>
  void SetNLSParameters(int iCount, const T&... iParams) {
    SetPartParameters(kAllParts, Collect(iCount, iParams...));
  }
  // The same for one part of the message only (request, diagnostic, advice);
  // a part without parameters of its own uses those of SetNLSParameters.
  template <class... T>
  void SetNLSRequestParams(int iCount, const T&... iParams) {
    SetPartParameters(kRequest, Collect(iCount, iParams...));
  }
  template <class... T>
  void SetNLSDiagnosticParams(int iCount, const T&... iParams) {
    SetPartParameters(kDiagnostic, Collect(iCount, iParams...));
  }
  template <class... T>
  void SetNLSAdviceParams(int iCount, const T&... iParams) {
    SetPartParameters(kAdvice, Collect(iCount, iParams...));
  }
  // The parameters of SetNLSParameters: count, and the i-th (1-based; "" out of range).
  int GetNLSParameterCount() const;
  CATUnicodeString GetNLSParameter(int iIndex) const;

  // ---- texts -------------------------------------------------------------------
  // The message: the catalogue text of the key with its parameters; when the
  // catalogue has no such key, its parts "<key>.Request", "<key>.Diagnostic"
  // and "<key>.Advice" that exist, joined by line feeds; when none exists, the
  // key followed by the parameters in parentheses ("Key (p1, p2)").
  CATUnicodeString GetNLSMessage() const;
  // One part of the message ("" when the catalogue has no such part).
  CATUnicodeString GetNLSRequest() const;
  CATUnicodeString GetNLSDiagnostic() const;
  CATUnicodeString GetNLSAdvice() const;
  // Where the error was made: "<file>:<line>", or "" when no source was given.
  CATUnicodeString GetNLSSource() const;

  // ---- source and return code ------------------------------------------------
  // Records the source position and returns this error.
  CATError* Setup(const char* iFile, int iLine);
  const char* GetSourceFile() const;
  int GetSourceLine() const;
  // The code under which GetReturn files this error (see above), for example
  // 0xE0000001. Only failure codes with the customer bit (0x20000000) are
  // taken: standard codes such as E_FAIL stay plain failures that never carry
  // an error, so any other code is ignored.
  void SetReturnCode(HRESULT iCode);
  // The set code, else the drawn code, else E_FAIL when the error was never filed.
  HRESULT GetReturnCode() const;

  // ---- class behaviour ----------------------------------------------------------
  // A new error of the same class, a copy of this one (one reference).
  virtual CATError* CloneSelf() const;
  // Throws this error as ThrowSmartPtr, taking over one reference of the caller.
  [[noreturn]] virtual void raise();
  // The class's table of identifiers and keys; the base table is empty.
  virtual void GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const;

  // ---- results --------------------------------------------------------------------
  // iKind 1: success, S_OK. iKind 2 with an error: files the error and returns
  // its return code. iKind 0, or 2 without an error: E_FAIL. Any other kind:
  // E_FAIL. An error passed with a kind other than 2 is released. iFile and
  // iLine, when given, become the error's source unless it has one already.
  static HRESULT GetReturn(int iKind, CATError* iError = nullptr, CATBaseUnknown* iComponent = nullptr,
                           const char* iFile = nullptr, int iLine = 0);
  // The error filed under iHR with a new reference, or null (success codes and
  // plain failure codes included).
  static CATError* CATGetLastError(HRESULT iHR, CATBaseUnknown* iComponent = nullptr);
  // Forgets every filed error.
  static void CATCleanLastError(CATBaseUnknown* iComponent = nullptr);
  // Throws iError (taking over the caller's reference) as ThrowSmartPtr; iFile
  // and iLine become its source unless it has one. A null error throws a new
  // CATInternalError with the key "NullErrorThrown".
  [[noreturn]] static void Throw(CATError* iError, const char* iFile = nullptr, int iLine = 0);

 private:
  enum Part { kAllParts = 0, kRequest = 1, kDiagnostic = 2, kAdvice = 3 };

  static CATUnicodeString ToParameter(const CATUnicodeString& iText) { return iText; }
  static CATUnicodeString ToParameter(const CATUnicodeString* iText) {
    return iText ? *iText : CATUnicodeString();
  }
  static CATUnicodeString ToParameter(const char* iText) { return CATUnicodeString(iText); }

  template <class... T>
  static std::vector<CATUnicodeString> Collect(int iCount, const T&... iParams) {
    std::vector<CATUnicodeString> values;
    if (iCount <= 0) return values;
    if constexpr (sizeof...(T) == 1) {
      if constexpr ((std::is_convertible_v<const T&, const CATUnicodeString*> && ...)) {
        // One pointer: an array of iCount texts.
        const CATUnicodeString* array = (static_cast<const CATUnicodeString*>(iParams), ...);
        if (array)
          for (int i = 0; i < iCount; ++i) values.push_back(array[i]);
        else
          values.emplace_back();
        return values;
      }
    }
    (values.push_back(ToParameter(iParams)), ...);
    if (values.size() > static_cast<size_t>(iCount)) values.resize(iCount);
    return values;
  }

  void SetPartParameters(Part iPart, std::vector<CATUnicodeString> iValues);
  CATUnicodeString BuildPart(Part iPart) const;
  const std::vector<CATUnicodeString>& ParametersOf(Part iPart) const;
  friend struct CATErrorTableAccess;

  CATErrorId _id;
  bool _idGiven;
  std::string _msgId;
  std::string _catalog;
  std::vector<CATUnicodeString> _params[4];
  bool _partGiven[4];
  std::string _file;
  int _line;
  HRESULT _setCode;     // 0: none set
  HRESULT _drawnCode;   // 0: never filed
};

// The same as CATError::CATGetLastError.
inline CATError* CATGetLastError(HRESULT iHR, CATBaseUnknown* iComponent = nullptr) {
  return CATError::CATGetLastError(iHR, iComponent);
}

#endif
