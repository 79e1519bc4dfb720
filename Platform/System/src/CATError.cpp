// Errors, the table of errors filed under result codes, and thrown errors.

#include "CATError.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "CATInternalError.h"
#include "CATMsgCatalog.h"
#include "CATXHContextCxx.h"

CATImplementClass(CATError, Implementation, CATBaseUnknown, CATNull);
CATImplementClass(CATInternalError, Implementation, CATError, CATNull);

namespace {

constexpr size_t kMaxFiledErrors = 128;
// Drawn codes: severity and customer bits set, facility bits 0xA0000000-0xAFFFFFFF.
constexpr uint32_t kDrawnBase = 0xA0000000u;
constexpr uint32_t kDrawnMask = 0x0FFFFFFFu;
constexpr uint32_t kCustomerBit = 0x20000000u;

const char* const kPartSuffix[4] = {"", ".Request", ".Diagnostic", ".Advice"};

struct FiledErrors {
  std::mutex mutex;
  std::deque<std::pair<HRESULT, CATError*>> entries;  // oldest first
  uint32_t drawn = 0;
};

FiledErrors& Filed() {
  // Never destroyed: errors may still be filed or released while the process ends.
  static FiledErrors* table = new FiledErrors;
  return *table;
}

bool IsTakenCode(HRESULT iCode) {
  return FAILED(iCode) && (static_cast<uint32_t>(iCode) & kCustomerBit) != 0;
}

CATErrorId IdFromKey(const std::string& iKey) {
  size_t underscore = iKey.rfind('_');
  if (underscore == std::string::npos || underscore + 1 >= iKey.size()) return 0;
  unsigned long long value = 0;
  for (size_t i = underscore + 1; i < iKey.size(); ++i) {
    char c = iKey[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 0xFFFFFFFFull) return 0;
  }
  return static_cast<CATErrorId>(value);
}

}  // namespace

// Access to the private codes for the table.
struct CATErrorTableAccess {
  static HRESULT& Set(CATError* e) { return e->_setCode; }
  static HRESULT& Drawn(CATError* e) { return e->_drawnCode; }
};

// ---- construction -----------------------------------------------------------

CATError::CATError(CATErrorId iId)
    : _id(iId), _idGiven(iId != 0), _partGiven{false, false, false, false}, _line(0), _setCode(0), _drawnCode(0) {}

CATError::CATError(CATErrorId iId, const char* iMsgId, const char* iCatalog)
    : _id(iId),
      _idGiven(iId != 0),
      _msgId(iMsgId ? iMsgId : ""),
      _catalog(iCatalog ? iCatalog : ""),
      _partGiven{false, false, false, false},
      _line(0),
      _setCode(0),
      _drawnCode(0) {}

CATError::CATError(const char* iMsgId, const char* iCatalog) : CATError(0, iMsgId, iCatalog) {}

CATError::CATError(const CATError& iOther)
    : CATBaseUnknown(iOther),
      _id(iOther._id),
      _idGiven(iOther._idGiven),
      _msgId(iOther._msgId),
      _catalog(iOther._catalog),
      _file(iOther._file),
      _line(iOther._line),
      _setCode(iOther._setCode),
      _drawnCode(0) {
  for (int i = 0; i < 4; ++i) {
    _params[i] = iOther._params[i];
    _partGiven[i] = iOther._partGiven[i];
  }
}

CATError::~CATError() = default;

// ---- identity ------------------------------------------------------------------

CATErrorId CATError::GetId() const {
  if (_idGiven) return _id;
  return IdFromKey(GetMsgId());
}

const char* CATError::GetMsgId() const {
  if (!_msgId.empty() || !_idGiven) return _msgId.c_str();
  unsigned int count = 0;
  const CATErrorTableEntry* table = nullptr;
  GetErrorTable(&count, &table);
  for (unsigned int i = 0; table && i < count; ++i)
    if (table[i].id == _id && table[i].msgId) return table[i].msgId;
  return _msgId.c_str();
}

const char* CATError::GetMsgCatalog() const { return _catalog.c_str(); }

// ---- parameters and texts ----------------------------------------------------

void CATError::SetPartParameters(Part iPart, std::vector<CATUnicodeString> iValues) {
  _params[iPart] = std::move(iValues);
  _partGiven[iPart] = true;
}

const std::vector<CATUnicodeString>& CATError::ParametersOf(Part iPart) const {
  return (iPart != kAllParts && _partGiven[iPart]) ? _params[iPart] : _params[kAllParts];
}

int CATError::GetNLSParameterCount() const { return static_cast<int>(_params[kAllParts].size()); }

CATUnicodeString CATError::GetNLSParameter(int iIndex) const {
  if (iIndex < 1 || iIndex > GetNLSParameterCount()) return CATUnicodeString();
  return _params[kAllParts][iIndex - 1];
}

CATUnicodeString CATError::BuildPart(Part iPart) const {
  std::string key = GetMsgId();
  if (key.empty() || _catalog.empty()) return CATUnicodeString();
  key += kPartSuffix[iPart];
  if (!CATMsgCatalog::HasMessage(_catalog.c_str(), key.c_str())) return CATUnicodeString();
  const std::vector<CATUnicodeString>& params = ParametersOf(iPart);
  return CATMsgCatalog::BuildMessage(_catalog.c_str(), key.c_str(), params.data(),
                                     static_cast<int>(params.size()));
}

CATUnicodeString CATError::GetNLSMessage() const {
  std::string key = GetMsgId();
  if (!key.empty() && !_catalog.empty()) {
    if (CATMsgCatalog::HasMessage(_catalog.c_str(), key.c_str())) return BuildPart(kAllParts);
    CATUnicodeString joined;
    bool any = false;
    for (Part part : {kRequest, kDiagnostic, kAdvice}) {
      std::string partKey = key + kPartSuffix[part];
      if (!CATMsgCatalog::HasMessage(_catalog.c_str(), partKey.c_str())) continue;
      if (any) joined += "\n";
      joined += BuildPart(part);
      any = true;
    }
    if (any) return joined;
  }
  CATUnicodeString text;
  if (key.empty()) {
    text.BuildFromNum(static_cast<unsigned int>(GetId()), "Error %u");
  } else {
    text = key.c_str();
  }
  const std::vector<CATUnicodeString>& params = _params[kAllParts];
  if (!params.empty()) {
    text += " (";
    for (size_t i = 0; i < params.size(); ++i) {
      if (i) text += ", ";
      text += params[i];
    }
    text += ")";
  }
  return text;
}

CATUnicodeString CATError::GetNLSRequest() const { return BuildPart(kRequest); }
CATUnicodeString CATError::GetNLSDiagnostic() const { return BuildPart(kDiagnostic); }
CATUnicodeString CATError::GetNLSAdvice() const { return BuildPart(kAdvice); }

CATUnicodeString CATError::GetNLSSource() const {
  if (_file.empty()) return CATUnicodeString();
  CATUnicodeString line;
  line.BuildFromNum(_line);
  return CATUnicodeString(_file.c_str()) + ":" + line;
}

// ---- source and return code -------------------------------------------------------

CATError* CATError::Setup(const char* iFile, int iLine) {
  _file = iFile ? iFile : "";
  _line = iLine;
  return this;
}

const char* CATError::GetSourceFile() const { return _file.c_str(); }
int CATError::GetSourceLine() const { return _line; }

void CATError::SetReturnCode(HRESULT iCode) {
  if (IsTakenCode(iCode)) _setCode = iCode;
}

HRESULT CATError::GetReturnCode() const {
  if (_setCode) return _setCode;
  if (_drawnCode) return _drawnCode;
  return E_FAIL;
}

// ---- class behaviour -----------------------------------------------------------------

CATError* CATError::CloneSelf() const { return new CATError(*this); }

void CATError::raise() { throw ThrowSmartPtr(this); }

void CATError::GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const {
  static const CATErrorTableEntry kEmpty[1] = {{0, nullptr}};
  if (oCount) *oCount = 0;
  if (oTable) *oTable = kEmpty;
}

// ---- results -----------------------------------------------------------------------------

HRESULT CATError::GetReturn(int iKind, CATError* iError, CATBaseUnknown*, const char* iFile, int iLine) {
  if (iKind != 2 || !iError) {
    if (iError) iError->Release();
    return iKind == 1 ? S_OK : E_FAIL;
  }
  if (iError->_file.empty() && iFile) iError->Setup(iFile, iLine);

  CATError* toRelease[2] = {nullptr, nullptr};
  HRESULT code;
  {
    FiledErrors& table = Filed();
    std::lock_guard<std::mutex> lock(table.mutex);
    code = iError->_setCode;
    if (!code) {
      if (!iError->_drawnCode) {
        // Draw a code that no filed error uses.
        for (;;) {
          table.drawn = (table.drawn + 1) & kDrawnMask;
          if (table.drawn == 0) continue;
          HRESULT candidate = static_cast<HRESULT>(kDrawnBase | table.drawn);
          bool used = false;
          for (const auto& entry : table.entries)
            if (entry.first == candidate) used = true;
          if (!used) {
            iError->_drawnCode = candidate;
            break;
          }
        }
      }
      code = iError->_drawnCode;
    }
    for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
      if (it->first != code) continue;
      // The table keeps one reference per entry: the caller's reference is
      // released when the same error is filed again under the same code.
      toRelease[0] = it->second;
      table.entries.erase(it);
      break;
    }
    table.entries.emplace_back(code, iError);
    if (table.entries.size() > kMaxFiledErrors) {
      toRelease[1] = table.entries.front().second;
      table.entries.pop_front();
    }
  }
  for (CATError* e : toRelease)
    if (e) e->Release();
  return code;
}

CATError* CATError::CATGetLastError(HRESULT iHR, CATBaseUnknown*) {
  // Errors are filed under codes of their own only (E_FAIL and the like
  // never name one): those are answered without looking.
  if (!IsTakenCode(iHR)) return nullptr;
  FiledErrors& table = Filed();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it) {
    if (it->first != iHR) continue;
    it->second->AddRef();
    return it->second;
  }
  return nullptr;
}

void CATError::CATCleanLastError(CATBaseUnknown*) {
  FiledErrors& table = Filed();
  std::unique_lock<std::mutex> lock(table.mutex);
  // Cleaning is asked far more often than anything is filed: an empty table
  // costs no list of its own.
  if (table.entries.empty()) return;
  std::deque<std::pair<HRESULT, CATError*>> forgotten;
  forgotten.swap(table.entries);
  lock.unlock();
  for (auto& entry : forgotten) entry.second->Release();
}

void CATError::Throw(CATError* iError, const char* iFile, int iLine) {
  if (!iError) iError = new CATInternalError("NullErrorThrown", "");
  if (iError->_file.empty() && iFile) iError->Setup(iFile, iLine);
  throw ThrowSmartPtr(iError);
}

// ---- internal errors ----------------------------------------------------------------------

CATInternalError::CATInternalError(CATErrorId iId) : CATError(iId) {}
CATInternalError::CATInternalError(CATErrorId iId, const char* iMsgId, const char* iCatalog)
    : CATError(iId, iMsgId, iCatalog) {}
CATInternalError::CATInternalError(const char* iMsgId, const char* iCatalog) : CATError(iMsgId, iCatalog) {}
CATInternalError::CATInternalError(const CATInternalError& iOther) : CATError(iOther) {}
CATInternalError::~CATInternalError() = default;

CATError* CATInternalError::CloneSelf() const { return new CATInternalError(*this); }

void CATInternalError::raise() { throw ThrowSmartPtr(this); }

// ---- catch blocks ---------------------------------------------------------------------------

CATError* CATXHContextCxx::CatchBlockProlog(const CATError::ThrowSmartPtr& iCaught) {
  CATError* error = iCaught.Get();
  if (error) error->AddRef();
  return error;
}

void CATXHContextCxx::Rethrow(CATError* iOwned) {
  if (iOwned) CATError::Throw(iOwned);
  throw;
}
