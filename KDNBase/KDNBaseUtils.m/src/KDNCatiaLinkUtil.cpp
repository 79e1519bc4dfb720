// The documents a CATIA document links to directly: the single-level link
// record, and the services that build records and write them to the trace.

#include "KDNCatiaLinkUtil.h"

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNTraceUtil.h"

namespace {

const int kCatiaLinksInitialDimension = 100;

// The message of a caught error, for the trace.
CATUnicodeString CatiaLinksMessageOf(CATError* pError) {
  return pError ? pError->GetNLSMessage() : CATUnicodeString("unknown error");
}

// A copy of an entry: the same key, paths and handles.
KDNHashTableCatBaseUnknownNvSetValue* CatiaLinksCopyOf(const KDNHashTableCatBaseUnknownNvSetValue& Entry,
                                                       bool bTrace) {
  CATListValCATUnicodeString Paths;
  CATListValCATBaseUnknown_var Editors;
  HRESULT hr = Entry.GetNvSet(&Paths, &Editors);
  KDN_CHECK_HR_THROW(hr, "pOrigAttr->GetNvSet");
  KDNHashTableCatBaseUnknownNvSetValue* pNewAttr =
      new KDNHashTableCatBaseUnknownNvSetValue(Entry.GetKey(), Paths.Size() > 0 ? Paths.Size() : 1);
  if (bTrace && KDNDebugUtil::IsTraceOn()) {
    KDNTraceUtil::PrintStringList(Paths);
    KDNCatiaLinkUtil::PrintDocumentStrings(Editors, "", TRUE);
  }
  hr = pNewAttr->SetNvSet(Paths, Editors);
  if (FAILED(hr)) delete pNewAttr;
  KDN_CHECK_HR_THROW(hr, "pNewAttr->SetNvSet");
  return pNewAttr;
}

}  // namespace

// ---- the record ------------------------------------------------------------------------------------

KDNSingleLevelCatiaLinks::KDNSingleLevelCatiaLinks(const CATDocument* pDoc)
    : m_LinkedDocumentsHt(KDNHashTableCatBaseUnknownNvSetValue::Hash, KDNHashTableCatBaseUnknownNvSetValue::Compare,
                          kCatiaLinksInitialDimension) {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::KDNSingleLevelCatiaLinks");
  KDN_CHECK_ASSERT_THROW(pDoc != NULL);
  CATDocument* pDocument = const_cast<CATDocument*>(pDoc);
  m_spIEditorOnDoc = CATIEditor_var(pDocument);
  KDN_CHECK_VAR_THROW(m_spIEditorOnDoc);
  m_usDocStorageNameAtCreation = pDocument->StorageName();
  KDN_CHECK_ASSERT_THROW(m_usDocStorageNameAtCreation != "");
}

KDNSingleLevelCatiaLinks::KDNSingleLevelCatiaLinks(const KDNSingleLevelCatiaLinks& Other)
    : m_LinkedDocumentsHt(KDNHashTableCatBaseUnknownNvSetValue::Hash, KDNHashTableCatBaseUnknownNvSetValue::Compare,
                          Other.m_LinkedDocumentsHt.Size() > 0 ? Other.m_LinkedDocumentsHt.Size() : 1) {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::KDNSingleLevelCatiaLinks");
  m_spIEditorOnDoc = Other.m_spIEditorOnDoc;
  KDN_CHECK_VAR_THROW(m_spIEditorOnDoc);
  m_usDocStorageNameAtCreation = Other.m_usDocStorageNameAtCreation;
  KDN_CHECK_ASSERT_THROW(m_usDocStorageNameAtCreation != "");
  CopyEntriesFrom(Other.m_LinkedDocumentsHt);
}

KDNSingleLevelCatiaLinks& KDNSingleLevelCatiaLinks::operator=(const KDNSingleLevelCatiaLinks& Other) {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::operator=");
  if (this == &Other) return *this;
  m_spIEditorOnDoc = Other.m_spIEditorOnDoc;
  m_usDocStorageNameAtCreation = Other.m_usDocStorageNameAtCreation;
  DeleteEntries();
  CopyEntriesFrom(Other.m_LinkedDocumentsHt);
  return *this;
}

KDNSingleLevelCatiaLinks::~KDNSingleLevelCatiaLinks() {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::~KDNSingleLevelCatiaLinks");
  DeleteEntries();
}

void KDNSingleLevelCatiaLinks::CopyEntriesFrom(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Source) {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::KDNSingleLevelCatiaLinks");
  int Position = 0;
  while (const KDNHashTableCatBaseUnknownNvSetValue* pOrigAttr = Source.Next(Position)) {
    KDNHashTableCatBaseUnknownNvSetValue* pNewAttr = CatiaLinksCopyOf(*pOrigAttr, true);
    const HRESULT hr = KDNHashTableUtil::Insert(pNewAttr, &m_LinkedDocumentsHt, TRUE, FALSE);
    if (FAILED(hr)) delete pNewAttr;
    KDN_CHECK_HR_THROW(hr, "KDNHashTableUtil::Insert");
  }
}

void KDNSingleLevelCatiaLinks::DeleteEntries() {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::~KDNSingleLevelCatiaLinks");
  const HRESULT hr = KDNHashTableUtil::RemoveAll(&m_LinkedDocumentsHt, TRUE);
  KDN_CHECK_HR_TRACE(hr, "KDNHashTableUtil::RemoveAll");
  KDNErrorUtil::ForgetError(hr);
}

int KDNSingleLevelCatiaLinks::operator==(const KDNSingleLevelCatiaLinks& Other) const {
  return m_usDocStorageNameAtCreation == Other.m_usDocStorageNameAtCreation ? 1 : 0;
}

HRESULT KDNSingleLevelCatiaLinks::RetrieveCatiaLinks(
    CATHashTabKDNHashTableCatBaseUnknownNvSetValue* pLinkedDocumentsHt) {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::RetrieveCatiaLinks");
  KDN_CHECK_VAR(m_spIEditorOnDoc);
  CATDocument* pDocument = NULL;
  HRESULT hr = KDNDocUtil::GetDocumentPtr(m_spIEditorOnDoc, &pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtr");
  KDN_CHECK_ASSERT(pDocument != NULL);

  KDNCatiaLinkInfo CatiaLinkInfo;
  hr = KDNDocUtil::GetCatiaLinks(pDocument, &CatiaLinkInfo, NULL, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetCatiaLinks");
  CATListValCATUnicodeString LinkTypes, FilePaths;
  hr = CatiaLinkInfo.GetLinkTypesAndFilePaths(&LinkTypes, &FilePaths);
  KDN_CHECK_HR(hr, "CatiaLinkInfo.GetLinkTypesAndFilePaths");
  KDN_CHECK_ASSERT(LinkTypes.Size() == FilePaths.Size());
  if (KDNDebugUtil::IsTraceOn()) {
    KDNTraceUtil::PrintStringList(LinkTypes);
    KDNTraceUtil::PrintStringList(FilePaths);
  }

  for (int i = 1; i <= FilePaths.Size(); i++) {
    CATIEditor_var spIEditorOnCurrentDocInSession;
    CATDocument* pLinkedDocument = NULL;
    hr = CATDocumentServices::GetDocumentInSession(FilePaths[i], pLinkedDocument);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && pLinkedDocument) {
      spIEditorOnCurrentDocInSession = CATIEditor_var(pLinkedDocument);
      KDN_CHECK_VAR(spIEditorOnCurrentDocInSession);
    }
    hr = KDNHtUtil::SetValue(LinkTypes[i], FilePaths[i], CATBaseUnknown_var(spIEditorOnCurrentDocInSession),
                             &m_LinkedDocumentsHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }

  if (pLinkedDocumentsHt && pLinkedDocumentsHt != &m_LinkedDocumentsHt) {
    // The caller's table shows the record's own entries: they stay the
    // record's and die with it, so the caller neither deletes nor keeps them.
    hr = KDNHashTableUtil::RemoveAll(pLinkedDocumentsHt, FALSE);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
    int Position = 0;
    while (KDNHashTableCatBaseUnknownNvSetValue* pEntry = m_LinkedDocumentsHt.Next(Position)) {
      hr = KDNHashTableUtil::Insert(pEntry, pLinkedDocumentsHt, FALSE, FALSE);
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNSingleLevelCatiaLinks::GetSourceDocumentPtr(CATDocument** ppDocument) const {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::GetSourceDocumentPtr");
  const HRESULT hr = KDNDocUtil::GetDocumentPtr(m_spIEditorOnDoc, ppDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtr");
  KDN_RETURN_OK;
}

HRESULT KDNSingleLevelCatiaLinks::GetString(const CATBaseUnknown_var& spBaseUnknown, CATUnicodeString* pusValue) const {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::GetString");
  KDN_CHECK_ASSERT(pusValue != NULL);
  if (!spBaseUnknown) {
    *pusValue = "<NULL_var>";
    KDN_RETURN_OK;
  }
  const CATIEditor_var spIEditorOnCurrentEntry(spBaseUnknown);
  KDN_CHECK_VAR(spIEditorOnCurrentEntry);
  CATDocument* pDocument = NULL;
  const HRESULT hr = KDNDocUtil::GetDocumentPtr(spIEditorOnCurrentEntry, &pDocument);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentPtr");
  KDN_CHECK_ASSERT(pDocument != NULL);
  *pusValue = pDocument->StorageName();
  KDN_RETURN_OK;
}

CATUnicodeString KDNSingleLevelCatiaLinks::ToString() const {
  KDN_DEBUG_SCOPE("KDNSingleLevelCatiaLinks::ToString");
  CATUnicodeString usText;
  int Position = 0;
  bool bFirst = true;
  while (const KDNHashTableCatBaseUnknownNvSetValue* pEntry = m_LinkedDocumentsHt.Next(Position)) {
    if (!bFirst) usText += " | ";
    bFirst = false;
    CATListValCATUnicodeString Paths;
    CATListValCATBaseUnknown_var Editors;
    HRESULT hr = pEntry->GetNvSet(&Paths, &Editors);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "pEntry->GetNvSet");
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    CATUnicodeString usCount;
    usCount.BuildFromNum(Paths.Size(), "%d");
    for (int i = 1; i <= Paths.Size(); i++) {
      CATUnicodeString usIndex, usDocument;
      usIndex.BuildFromNum(i, "%d");
      hr = GetString(i <= Editors.Size() ? Editors[i] : CATBaseUnknown_var(), &usDocument);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "GetString");
        KDNErrorUtil::ForgetError(hr);
        usDocument = "";
      }
      usText += " '" + pEntry->GetKey() + "' -> (" + usIndex + "/" + usCount + "): '" + Paths[i] + "' -> '" +
                usDocument + "'";
    }
  }
  return usText;
}

// ---- building records and writing them ------------------------------------------------------------

HRESULT KDNCatiaLinkUtil::GetLinks(const CATDocument* pDoc, CATListValKDNSingleLevelCatiaLinks* pLinkedDocuments) {
  KDN_DEBUG_SCOPE("KDNCatiaLinkUtil::GetLinks");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pLinkedDocuments != NULL);
  pLinkedDocuments->RemoveAll();
  try {
    KDNSingleLevelCatiaLinks CatiaLinkObj(pDoc);
    // The scratch table only shows the record's entries; it is dropped
    // without deleting them, before the record goes.
    struct ScratchTable {
      CATHashTabKDNHashTableCatBaseUnknownNvSetValue Ht{KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                                       KDNHashTableCatBaseUnknownNvSetValue::Compare,
                                                       kCatiaLinksInitialDimension};
      ~ScratchTable() { Ht.RemoveAll(); }
    } LinkedDocumentsHt;
    const HRESULT hr = CatiaLinkObj.RetrieveCatiaLinks(&LinkedDocumentsHt.Ht);
    KDN_CHECK_HR(hr, "CatiaLinkObj.GetLinks");
    if (KDNDebugUtil::IsTraceOn()) {
      KDN_TRACE("retrieved links:", CatiaLinkObj.ToString());
      KDN_TRACE("LinkedDocumentsHt.Size():", LinkedDocumentsHt.Ht.Size());
    }
    pLinkedDocuments->Append(CatiaLinkObj);
  } catch (CATError::ThrowSmartPtr& Thrown) {
    pLinkedDocuments->RemoveAll();
    KDN_TRACE("caught error:'", CatiaLinksMessageOf(Thrown.Get()), "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

namespace {

// Writes the entries after the title, as both printers do.
void CatiaLinksPrint(const CATListValCATUnicodeString& Entries, const CATUnicodeString& usTitle,
                     const unsigned char bOneEntryPerLine) {
  if (!KDNDebugUtil::IsTraceOn()) return;
  std::ostream& os = KDNDebugUtil::Stream();
  const bool bTitle = usTitle.GetLengthInChar() > 0;
  if (bTitle) {
    KDNDebugUtil::Put(os, usTitle);
    os << (bOneEntryPerLine ? '\n' : ' ');
  }
  const char* const pcPrefix = bTitle ? " " : "";
  for (int i = 1; i <= Entries.Size(); i++) {
    if (bOneEntryPerLine) {
      KDNDebugUtil::WriteLine(pcPrefix, Entries[i]);
    } else {
      os << "'";
      KDNDebugUtil::Put(os, Entries[i]);
      os << "'";
      if (i < Entries.Size()) os << ", ";
    }
  }
  os.flush();
}

}  // namespace

void KDNCatiaLinkUtil::PrintStrings(const CATListValKDNSingleLevelCatiaLinks& LinkedDocuments,
                                    const CATUnicodeString& usTitle, const unsigned char bOneEntryPerLine) {
  KDN_DEBUG_SCOPE("KDNCatiaLinkUtil::PrintStrings");
  if (!KDNDebugUtil::IsTraceOn()) return;
  try {
    CATListValCATUnicodeString Entries;
    for (int i = 1; i <= LinkedDocuments.Size(); i++) Entries.Append(LinkedDocuments[i].ToString());
    CatiaLinksPrint(Entries, usTitle, bOneEntryPerLine);
  } catch (CATError::ThrowSmartPtr& Thrown) {
    KDN_TRACE("caught error:'", CatiaLinksMessageOf(Thrown.Get()), "'");
  }
}

void KDNCatiaLinkUtil::PrintDocumentStrings(const CATListValCATBaseUnknown_var& Documents,
                                            const CATUnicodeString& usTitle, const unsigned char bOneEntryPerLine) {
  KDN_DEBUG_SCOPE("KDNCatiaLinkUtil::PrintDocumentStrings");
  if (!KDNDebugUtil::IsTraceOn()) return;
  try {
    CATListValCATUnicodeString Entries;
    for (int i = 1; i <= Documents.Size(); i++) {
      const CATIEditor_var spIEditor(Documents[i]);
      if (!spIEditor) {
        Entries.Append("[NULL_var]");
        continue;
      }
      CATDocument* pDocument = NULL;
      const HRESULT hr = KDNDocUtil::GetDocumentPtr(spIEditor, &pDocument);
      KDNErrorUtil::ForgetError(hr);
      Entries.Append(SUCCEEDED(hr) && pDocument ? pDocument->StorageName() : CATUnicodeString("[NULL]"));
    }
    CatiaLinksPrint(Entries, usTitle, bOneEntryPerLine);
  } catch (CATError::ThrowSmartPtr& Thrown) {
    KDN_TRACE("caught error:'", CatiaLinksMessageOf(Thrown.Get()), "'");
  }
}
