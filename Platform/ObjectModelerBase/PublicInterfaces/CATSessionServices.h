#ifndef CATSessionServices_h
#define CATSessionServices_h
// The session of the process and its documents.
//
// One session per process at most. It comes into being with the first
// document made or opened by CATDocumentServices (or with Create_Session) and
// ends with Delete_Session, which drops every document it holds.
//
//   CATSession* pSession = NULL;
//   if (SUCCEEDED(::GetPtrSession(pSession))) ...
//   const CATListPtrCATDocument* pDocs = ::ListDocuments();   // positions 1..n
//
// Documents and the session are handed out without an added reference: the
// session owns its documents; a document pointer stays valid until the
// document is removed (CATDocumentServices::Remove) or the session deleted.
//
// Locks. CATLockDocument raises a document's lock count and CATUnLockDocument
// lowers it (it fails on a count of 0). A locked document cannot be removed.

#include "CATBaseUnknown.h"

class CATSession;
class CATDocument;
class CATListPtrCATDocument;

// The session: S_OK and the session, or E_FAIL and null while none exists.
HRESULT GetPtrSession(CATSession*& oSession);
// The same as a pointer: null while no session exists.
CATSession* GetPtrSession();

// The session's documents in session order (the order they came in), or null
// while no session exists. The list belongs to the session; the caller
// neither changes nor deletes it. It shows the session as it is when asked
// for: after documents came or went, ask again (a removed document may
// otherwise still stand in it).
const CATListPtrCATDocument* ListDocuments();

// Makes the session (named iName, for traces) when none exists; S_OK and the
// existing session otherwise.
HRESULT Create_Session(const char* iName, CATSession*& oSession);
// For tests: the next iCount calls of Create_Session that would make a
// session fail instead, with an error (CATError::CATGetLastError of the
// result) that names the session and the source of the failure.
void CATSessionFailNextCreate(int iCount);
// Removes every document, closes every window that shows one, and ends the
// session; S_OK also when there was none.
HRESULT Delete_Session(const char* iName);

// Raise / lower a session document's lock. E_FAIL for a document that is not in
// the session and, for the unlock, for a document that is not locked.
HRESULT CATLockDocument(CATDocument& iDocument);
HRESULT CATUnLockDocument(CATDocument& iDocument);

#endif
