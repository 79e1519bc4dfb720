// The session: its documents in session order and the indexes by storage
// name, file name and root part number; locks.

#include "CATSession.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "CATError.h"
#include "CATListPtrCATDocument.h"
#include "CATOmbInternals.h"
#include "CATPathUtil.h"

CATImplementClassNotCreatable(CATSession, Implementation, CATBaseUnknown, CATNull);

namespace {

typedef std::map<uint64_t, CATDocument*> SessionOrder;  // by sequence: first in session order first

// The standard hash of the text itself: with it the indexes keep each key's
// hash beside the key, so that a look-up or a removal hashes the key asked
// for once instead of every key of the bucket it walks.
typedef std::hash<std::u16string> KeyHash;

// Keys of one length compared by their last unit, then as bytes: paths and
// part numbers of one folder or series share a long beginning, which the
// standard library's unit by unit compare walks through every time.
struct KeyEqual {
  bool operator()(const std::u16string& iA, const std::u16string& iB) const noexcept {
    const size_t n = iA.size();
    if (n != iB.size()) return false;
    if (n == 0) return true;
    return iA[n - 1] == iB[n - 1] && std::memcmp(iA.data(), iB.data(), n * sizeof(char16_t)) == 0;
  }
};
template <class Value>
using Index = std::unordered_map<std::u16string, Value, KeyHash, KeyEqual>;

CATSession*& TheSession() {
  static CATSession* s_session = nullptr;
  return s_session;
}

std::vector<CATSession::DocumentRemovedFunction>& Observers() {
  static std::vector<CATSession::DocumentRemovedFunction> s_observers;
  return s_observers;
}

void AddTo(Index<SessionOrder>& ioIndex, const CATUnicodeString& iKey, CATDocument* iDocument) {
  ioIndex[iKey.GetUnits()][CATDocumentAccess::Data(*iDocument).sequence] = iDocument;
}

void TakeFrom(Index<SessionOrder>& ioIndex, const CATUnicodeString& iKey, CATDocument* iDocument) {
  auto it = ioIndex.find(iKey.GetUnits());
  if (it == ioIndex.end()) return;
  it->second.erase(CATDocumentAccess::Data(*iDocument).sequence);
  if (it->second.empty()) ioIndex.erase(it);
}

CATDocument* FirstOf(const Index<SessionOrder>& iIndex, const CATUnicodeString& iKey) {
  auto it = iIndex.find(iKey.GetUnits());
  return it == iIndex.end() || it->second.empty() ? nullptr : it->second.begin()->second;
}

}  // namespace

struct CATSessionData {
  CATUnicodeString name;
  // The documents by sequence (session order); the list handed out is made
  // from it again when a document other than the last has gone since
  // (taking one out of the middle of the list would move all behind it).
  SessionOrder ordered;
  CATListPtrCATDocument documents;
  bool documentsStale = false;
  Index<CATDocument*> byStorageName;
  Index<SessionOrder> byFileName;
  Index<SessionOrder> byPartNumber;
  uint64_t nextSequence = 1;
  std::map<std::u16string, int> newNumbers;
};

// The links the session's other documents keep to the old path now name the
// new one, as CATIA's links to a document renamed in the session follow it:
// their files say so once they are written again (the documents are not
// marked modified).
static void FollowRename(CATSessionData& ioData, CATDocument* iDocument, const CATUnicodeString& iOldStorageName) {
  const std::string oldPath = iOldStorageName.ConvertToStdString();
  const std::string newPath = CATDocumentAccess::Data(*iDocument).storageName.ConvertToStdString();
  if (oldPath.empty() || oldPath[0] != CATPathSeparator) return;
  const auto folderOf = [](const std::string& iPath) {
    const size_t last = iPath.rfind(CATPathSeparator);
    return last == std::string::npos ? std::string() : iPath.substr(0, last + 1);
  };
  for (const auto& entry : ioData.ordered) {
    if (entry.second == iDocument) continue;
    CATDocumentData& other = CATDocumentAccess::Data(*entry.second);
    const std::string folder = folderOf(other.storageName.ConvertToStdString());
    for (auto& link : other.links) {
      const std::string path = link.second.ConvertToStdString();
      const bool bare = !path.empty() && path[0] != CATPathSeparator;
      if ((bare ? folder + path : path) != oldPath) continue;
      const bool sameFolder = bare && !folder.empty() && folderOf(newPath) == folder;
      link.second = CATUnicodeString((sameFolder ? newPath.substr(folder.size()) : newPath).c_str());
    }
  }
}

CATSession::CATSession() : _data(new CATSessionData) {}

CATSession::~CATSession() { delete _data; }

CATSession* CATSession::Current() { return TheSession(); }

const CATUnicodeString& CATSession::GetName() const { return _data->name; }
const CATListPtrCATDocument* CATSession::ListDocuments() const {
  if (_data->documentsStale) {
    _data->documents.RemoveAll();
    for (const auto& entry : _data->ordered) _data->documents.Append(entry.second);
    _data->documentsStale = false;
  }
  return &_data->documents;
}

int CATSession::GetDocumentCount() const { return static_cast<int>(_data->ordered.size()); }

CATDocument* CATSession::FindByStorageName(const CATUnicodeString& iStorageName) const {
  auto it = _data->byStorageName.find(iStorageName.GetUnits());
  return it == _data->byStorageName.end() ? nullptr : it->second;
}

CATDocument* CATSession::FindByFileName(const CATUnicodeString& iFileName) const {
  return FirstOf(_data->byFileName, iFileName);
}

CATDocument* CATSession::FindByPartNumber(const CATUnicodeString& iPartNumber) const {
  return FirstOf(_data->byPartNumber, iPartNumber);
}

void CATSession::Add(CATDocument* iDocument) {
  if (!iDocument) return;
  CATDocumentData& data = CATDocumentAccess::Data(*iDocument);
  if (data.session) return;
  CATOmbNoteDocumentChange();
  iDocument->AddRef();
  data.session = this;
  data.sequence = _data->nextSequence++;
  _data->ordered[data.sequence] = iDocument;
  if (!_data->documentsStale) _data->documents.Append(iDocument);
  _data->byStorageName[data.storageName.GetUnits()] = iDocument;
  data.indexedFileName = CATOmbFileName(data.storageName);
  AddTo(_data->byFileName, data.indexedFileName, iDocument);
  if (data.rootPartNumber.GetLengthInChar() > 0) AddTo(_data->byPartNumber, data.rootPartNumber, iDocument);
}

void CATSession::Take(CATDocument* iDocument) {
  if (!iDocument) return;
  CATDocumentData& data = CATDocumentAccess::Data(*iDocument);
  if (data.session != this) return;
  CATOmbNoteDocumentChange();
  for (DocumentRemovedFunction f : Observers()) f(iDocument);
  auto it = _data->byStorageName.find(data.storageName.GetUnits());
  if (it != _data->byStorageName.end() && it->second == iDocument) _data->byStorageName.erase(it);
  TakeFrom(_data->byFileName, data.indexedFileName, iDocument);
  data.indexedFileName = CATUnicodeString();
  TakeFrom(_data->byPartNumber, data.rootPartNumber, iDocument);
  _data->ordered.erase(data.sequence);
  const int count = _data->documents.Size();
  if (!_data->documentsStale && count > 0 && _data->documents[count] == iDocument)
    _data->documents.RemovePosition(count);
  else
    _data->documentsStale = true;
  data.session = nullptr;
  data.locks = 0;
  iDocument->Release();
}

void CATSession::Renamed(CATDocument* iDocument, const CATUnicodeString& iOldStorageName) {
  CATDocumentData& data = CATDocumentAccess::Data(*iDocument);
  if (data.session != this) return;
  CATOmbNoteDocumentChange();
  auto it = _data->byStorageName.find(iOldStorageName.GetUnits());
  if (it != _data->byStorageName.end() && it->second == iDocument) _data->byStorageName.erase(it);
  TakeFrom(_data->byFileName, CATOmbFileName(iOldStorageName), iDocument);
  _data->byStorageName[data.storageName.GetUnits()] = iDocument;
  data.indexedFileName = CATOmbFileName(data.storageName);
  AddTo(_data->byFileName, data.indexedFileName, iDocument);
  FollowRename(*_data, iDocument, iOldStorageName);
}

void CATSession::PartNumberChanged(CATDocument* iDocument, const CATUnicodeString& iOldPartNumber,
                                   const CATUnicodeString& iNewPartNumber) {
  if (CATDocumentAccess::Data(*iDocument).session != this) return;
  TakeFrom(_data->byPartNumber, iOldPartNumber, iDocument);
  if (iNewPartNumber.GetLengthInChar() > 0) AddTo(_data->byPartNumber, iNewPartNumber, iDocument);
}

void CATSession::AddDocumentRemovedObserver(DocumentRemovedFunction iFunction) {
  if (!iFunction) return;
  for (DocumentRemovedFunction f : Observers())
    if (f == iFunction) return;
  Observers().push_back(iFunction);
}

int CATOmbNextNewNumber(CATSession* iSession, const CATUnicodeString& iType) {
  return ++iSession->_data->newNumbers[iType.GetUnits()];
}

void CATOmbIndexPartNumber(CATDocument* iDocument, const CATUnicodeString& iOld, const CATUnicodeString& iNew) {
  CATSession* pSession = iDocument->GetSession();
  if (pSession) pSession->PartNumberChanged(iDocument, iOld, iNew);
}

// ---------------------------------------------------------------------------
// The global functions
// ---------------------------------------------------------------------------

HRESULT GetPtrSession(CATSession*& oSession) {
  oSession = TheSession();
  return oSession ? S_OK : E_FAIL;
}

CATSession* GetPtrSession() { return TheSession(); }

const CATListPtrCATDocument* ListDocuments() {
  CATSession* pSession = TheSession();
  return pSession ? pSession->ListDocuments() : nullptr;
}

namespace {
int& FailingCreates() {
  static int s_count = 0;
  return s_count;
}
}  // namespace

void CATSessionFailNextCreate(int iCount) { FailingCreates() = iCount; }

HRESULT Create_Session(const char* iName, CATSession*& oSession) {
  if (!TheSession() && FailingCreates() > 0) {
    --FailingCreates();
    oSession = nullptr;
    CATError* pError = new CATError("CATSession.CannotCreateSession_1", "CATOmbSession");
    pError->SetNLSParameters(1, iName ? iName : "");
    return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__);
  }
  if (!TheSession()) {
    CATSession* pSession = new CATSession();
    pSession->_data->name = iName && *iName ? iName : "CATIA_SESSION";
    TheSession() = pSession;
  }
  oSession = TheSession();
  return S_OK;
}

HRESULT Delete_Session(const char*) {
  CATSession* pSession = TheSession();
  if (!pSession) return S_OK;
  // Links between documents first, so that no document is in use; then the
  // documents, last first.
  CATListPtrCATDocument documents = *pSession->ListDocuments();
  for (int i = 1; i <= documents.Size(); ++i) documents[i]->RemoveAllRoots();
  for (int i = documents.Size(); i >= 1; --i) pSession->Take(documents[i]);
  TheSession() = nullptr;
  pSession->Release();
  return S_OK;
}

HRESULT CATLockDocument(CATDocument& iDocument) {
  CATDocumentData& data = CATDocumentAccess::Data(iDocument);
  if (!data.session) return E_FAIL;
  ++data.locks;
  return S_OK;
}

HRESULT CATUnLockDocument(CATDocument& iDocument) {
  CATDocumentData& data = CATDocumentAccess::Data(iDocument);
  if (!data.session || data.locks <= 0) return E_FAIL;
  --data.locks;
  return S_OK;
}
