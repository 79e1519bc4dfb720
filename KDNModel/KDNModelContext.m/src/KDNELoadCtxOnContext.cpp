// The load context: downloaded files, expansions, waiting files, known
// instances and the editors of new windows.

#include "KDNELoadCtxOnContext.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNIPdmNode.h"
#include "KDNInfoUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

// Remembers what a load has already done, so that callers can skip repeated work. Downloaded files
// are recorded by PDM key, and RemoveAlreadyDownloadedFiles later drops them from a new request.
// Expansion results are stored under a composed string key: the AddToExpansionSet and
// IsInExpansionSet overloads turn a node or a node list into a source key, and
// ExpandInformationToKeyString completes it, so storing and lookup must build the key in the same
// way. Smaller stores hold files waiting for download, instance names per parent and editors.
// Destroying the object also switches off the global load flag.
CATImplementClass(KDNELoadCtxOnContext, DataExtension, CATBaseUnknown, KDNContext);
CATImplementBOA(KDNILoadCtx, KDNELoadCtxOnContext);

namespace {

// The two level names are stored as values in m_ExpansionSetHt, and IsInExpansionSet checks what
// it reads back against them.
const char* const kLoadCtxSingleLevel = "SingleLevel";
const char* const kLoadCtxMultiLevel = "MultiLevel";
// The separator also appears as a literal in the escaped form inside LoadCtxKeyPiece and in
// ExpandInformationToKeyString, so a change here must be made in those places too.
const char* const kLoadCtxKeySeparator = "|";

// A piece of an expansion key as written into the key: every backslash
// and every bar inside it is preceded by a backslash, so that the
// separators between the pieces stay the only bare bars and two different
// expansions never share a key. A piece without either is written as it is.
CATUnicodeString LoadCtxKeyPiece(const CATUnicodeString& usPiece) {
  static const CATUnicodeString usBackslash("\\"), usEscapedBackslash("\\\\"), usBar(kLoadCtxKeySeparator),
      usEscapedBar("\\|");
  CATUnicodeString usWritten(usPiece);
  // Backslashes must be doubled before the bars are escaped. In this order "a|b" becomes "a\|b".
  // In the reverse order the backslash just added would be doubled as well, giving "a\\|b", which
  // reads as an escaped backslash followed by a bare separator.
  usWritten.ReplaceAll(usBackslash, usEscapedBackslash);
  usWritten.ReplaceAll(usBar, usEscapedBar);
  return usWritten;
}

// The source key of one node: its PDM key.
HRESULT LoadCtxSourceKeyOfNode(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::SourceKey");
  KDN_CHECK_VAR(spIPdmNode);
  *pusKey = LoadCtxKeyPiece(spIPdmNode->GetPdmKey());
  KDN_RETURN_OK;
}

// The source key of a node list: the PDM keys in list order joined by "|".
HRESULT LoadCtxSourceKeyOfList(const CATListValCATBaseUnknown_var& SourcePdmNodes, CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::SourceKey");
  CATUnicodeString usKey;
  // The CATIA lists count from 1, so the loop runs up to and including Size.
  for (int i = 1; i <= SourcePdmNodes.Size(); ++i) {
    CATUnicodeString usNodeKey;
    const HRESULT hr = LoadCtxSourceKeyOfNode(KDNIPdmNode_var(SourcePdmNodes[i]), &usNodeKey);
    // A node that gives no key ends the whole build, and the output is left unwritten, so no key
    // for a part of the list gets out.
    if (FAILED(hr)) return hr;
    if (i > 1) usKey += kLoadCtxKeySeparator;
    usKey += usNodeKey;
  }
  *pusKey = usKey;
  KDN_RETURN_OK;
}

}  // namespace

KDNELoadCtxOnContext::KDNELoadCtxOnContext()
    : m_DownloadedFilesInfoHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ExpansionSetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                       KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ExpandResultPdmObjsHt(KDNHashTableCatBaseUnknownListValue::Hash, KDNHashTableCatBaseUnknownListValue::Compare,
                              KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_ExpandResultExtraNodesHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                 KDNHashTableCatBaseUnknownListValue::Compare,
                                 KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_AdditionalKnownInstancesHt(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                   KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)),
      m_bLogPdmUpdFileInfoInPerfLog(FALSE) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::KDNELoadCtxOnContext");
  CATUnicodeString usValue;
  // The setting counts only when it exists and its value is exactly "true"; another spelling
  // leaves the flag FALSE. The flag is kept because the destructor passes it on when it ends the
  // load.
  if (KDNSchemaUtil::SettingExists("LogPdmUpdFileInfoInPerfLog", &usValue, 1) && usValue == "true")
    m_bLogPdmUpdFileInfoInPerfLog = TRUE;
}

// The constructor does not switch the load flag on, but the destructor switches it off, and does
// so first, before any table cleanup can fail. An exception from these steps stops at the catch,
// because one that left a destructor would end the program.
KDNELoadCtxOnContext::~KDNELoadCtxOnContext() {
  try {
    // The load has ended, whatever other load context is still alive.
    KDNGlobVarsUtil::SetIsInLoadProcess(FALSE, m_bLogPdmUpdFileInfoInPerfLog);
    // The hash tables are emptied explicitly because they hold pointers to entries. The waiting
    // files and the editors are plain list members and need no step here.
    KDNHashTableUtil::RemoveAll(&m_DownloadedFilesInfoHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ExpansionSetHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ExpandResultPdmObjsHt, 1);
    KDNHashTableUtil::RemoveAll(&m_ExpandResultExtraNodesHt, 1);
    KDNHashTableUtil::RemoveAll(&m_AdditionalKnownInstancesHt, 1);
  } catch (...) {
    // Nothing leaves a destructor.
  }
}

// ---- downloaded files ----

HRESULT KDNELoadCtxOnContext::AddToDownloadedFilesSet(const CATUnicodeString& usFilePdmKey,
                                                      const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToDownloadedFilesSet");
  KDN_CHECK_ASSERT(usFilePdmKey != "");
  KDN_CHECK_ASSERT(usFileName != "");
  // The old name and the existed flag are fetched for the trace alone. Adding a key again is
  // allowed, and the new file name takes the place of the old one.
  unsigned char bKeyExisted = 0;
  CATUnicodeString usOldName;
  const HRESULT hr =
      KDNHtUtil::SetValue(usFilePdmKey, usFileName, &m_DownloadedFilesInfoHt, 1, &bKeyExisted, &usOldName);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  if (bKeyExisted)
    KDN_TRACE("'", usFilePdmKey, "': replaced '", usOldName, "' with '", usFileName, "'");
  else
    KDN_TRACE("added '", usFilePdmKey, "' -> '", usFileName, "'");
  KDN_RETURN_OK;
}

// A key that is not recorded is a normal answer: the call succeeds with FALSE in pbIsInSet. The
// file name is optional, and it is written only when the key is found, so on a miss the caller's
// string keeps its earlier content.
HRESULT KDNELoadCtxOnContext::IsInDownloadedFilesSet(const CATUnicodeString& usFilePdmKey, CATBoolean* pbIsInSet,
                                                     CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::IsInDownloadedFilesSet");
  KDN_CHECK_ASSERT(usFilePdmKey != "");
  KDN_CHECK_ASSERT(pbIsInSet != NULL);
  *pbIsInSet = FALSE;
  CATUnicodeString usFileName;
  const HRESULT hr = KDNHtUtil::GetValue(m_DownloadedFilesInfoHt, usFilePdmKey, &usFileName);
  if (SUCCEEDED(hr)) {
    *pbIsInSet = TRUE;
    if (pusFileName) *pusFileName = usFileName;
    KDN_TRACE("'", usFilePdmKey, "' -> '", usFileName, "' found");
  } else {
    // The failed lookup just means "not in the set", so its error is forgotten before the method
    // reports success.
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("'", usFilePdmKey, "' not found");
  }
  KDN_RETURN_OK;
}

void KDNELoadCtxOnContext::PrintDownloadedFilesInfoHt(const CATUnicodeString& usLabel) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::PrintDownloadedFilesInfoHt");
  // The table can be large, so nothing is printed while the trace is off.
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDN_TRACE("context:'", usLabel, "' -> m_DownloadedFilesInfoHt:");
  KDNTraceUtil::PrintHashTable(m_DownloadedFilesInfoHt, 1, 1, "", 0);
}

// Records the nodes one by one through AddToDownloadedFilesSet. Nothing is rolled back, so when a
// node fails a check, the ones before it stay recorded.
HRESULT KDNELoadCtxOnContext::AddToDownloadedFiles(const CATListValCATBaseUnknown_var& DownloadedFilePdmObjs) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToDownloadedFiles");
  PrintDownloadedFilesInfoHt("AddToDownloadedFiles start");
  for (int i = 1; i <= DownloadedFilePdmObjs.Size(); ++i) {
    KDNIPdmNode_var spIPdmNode(DownloadedFilePdmObjs[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFileName;
    HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, 1);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    hr = AddToDownloadedFilesSet(spIPdmNode->GetPdmKey(), usFileName);
    KDN_CHECK_HR(hr, "AddToDownloadedFilesSet");
  }
  PrintDownloadedFilesInfoHt("AddToDownloadedFiles end");
  KDN_RETURN_OK;
}

HRESULT KDNELoadCtxOnContext::RemoveAlreadyDownloadedFiles(CATListValCATBaseUnknown_var* pFilePdmObjsToDownload) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::RemoveAlreadyDownloadedFiles");
  KDN_CHECK_ASSERT(pFilePdmObjsToDownload != NULL);
  PrintDownloadedFilesInfoHt("RemoveAlreadyDownloadedFiles start");
  KDN_TRACE("size before:", pFilePdmObjsToDownload->Size());
  // The walk goes from the back because RemovePosition moves the later items down by one. With A,
  // B and C in the list and B recorded, C is checked at 3, B is removed at 2 and A is checked at
  // 1. A forward walk would go on to position 3 after removing B and miss C, which is then at 2.
  for (int i = pFilePdmObjsToDownload->Size(); i >= 1; --i) {
    KDNIPdmNode_var spIPdmNode((*pFilePdmObjsToDownload)[i]);
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usFileName;
    // The name is used for the trace lines alone, since the PDM key decides whether the file is in
    // the set. A node whose name cannot be found still ends the call with an error.
    HRESULT hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, 1);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    const CATUnicodeString& usKey = spIPdmNode->GetPdmKey();
    CATBoolean bIsInSet = FALSE;
    CATUnicodeString usRecordedName;
    hr = IsInDownloadedFilesSet(usKey, &bIsInSet, &usRecordedName);
    KDN_CHECK_HR(hr, "IsInDownloadedFilesSet");
    if (bIsInSet) {
      KDN_TRACE("'", usKey, "'/'", usFileName, "' is in the downloaded set ('", usRecordedName, "'), removing it.");
      pFilePdmObjsToDownload->RemovePosition(i);
    } else {
      KDN_TRACE("'", usKey, "'/'", usFileName, "' is not in the downloaded set.");
    }
  }
  KDN_TRACE("size after:", pFilePdmObjsToDownload->Size());
  PrintDownloadedFilesInfoHt("RemoveAlreadyDownloadedFiles end");
  KDN_RETURN_OK;
}

// ---- waiting files, known instances, editors ----

HRESULT KDNELoadCtxOnContext::AddToAdditionalFilesToBeDownloaded(const CATListValCATBaseUnknown_var& FilePdmObjs) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToAdditionalFilesToBeDownloaded");
  // The nodes are added to those already waiting, without a search for duplicates, so a file
  // passed in twice also waits twice.
  for (int i = 1; i <= FilePdmObjs.Size(); ++i) m_AdditionalFilesToBeDownloadedPdmObjNodes.Append(FilePdmObjs[i]);
  KDN_RETURN_OK;
}

// Hands over the waiting files and forgets them, so a second call without new additions gives an
// empty list. The caller's earlier list content is dropped.
HRESULT KDNELoadCtxOnContext::GetAndClearAdditionalFilesToBeDownloaded(
    CATListValCATBaseUnknown_var* pAdditionalFilesToBeDownloadedPdmObjNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::GetAndClearAdditionalFilesToBeDownloaded");
  KDN_CHECK_ASSERT(pAdditionalFilesToBeDownloadedPdmObjNodes != NULL);
  pAdditionalFilesToBeDownloadedPdmObjNodes->RemoveAll();
  for (int i = 1; i <= m_AdditionalFilesToBeDownloadedPdmObjNodes.Size(); ++i)
    pAdditionalFilesToBeDownloadedPdmObjNodes->Append(m_AdditionalFilesToBeDownloadedPdmObjNodes[i]);
  // The store is cleared after the copy, because the loop above still reads from it.
  m_AdditionalFilesToBeDownloadedPdmObjNodes.RemoveAll();
  KDN_RETURN_OK;
}

// Reads the names stored under the parent, appends one and writes the longer list back. Adding
// "A.1" and then "A.2" under "P1" leaves both names in that order. A name that is added twice
// appears twice.
HRESULT KDNELoadCtxOnContext::AddAdditionalKnownInstance(const CATUnicodeString& usParentPartNumber,
                                                         const CATUnicodeString& usInstancename) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddAdditionalKnownInstance");
  KDN_CHECK_ASSERT(usParentPartNumber != "");
  KDN_CHECK_ASSERT(usInstancename != "");
  CATListValCATUnicodeString Names;
  HRESULT hr = KDNHtUtil::GetValue(m_AdditionalKnownInstancesHt, usParentPartNumber, &Names);
  // The first name for a parent finds no list yet. That is expected, so the error is forgotten and
  // the list starts empty.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    Names.RemoveAll();
  }
  Names.Append(usInstancename);
  hr = KDNHtUtil::SetValue(usParentPartNumber, Names, &m_AdditionalKnownInstancesHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNELoadCtxOnContext::GetAdditionalKnownInstances(const CATUnicodeString& usParentPartNumber,
                                                          CATListValCATUnicodeString* pAdditionalKnownInstancenames) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::GetAdditionalKnownInstances");
  KDN_CHECK_ASSERT(pAdditionalKnownInstancenames != NULL);
  KDN_CHECK_ASSERT(usParentPartNumber != "");
  // The list is cleared before the lookup, so the answer replaces what the caller had in it and
  // does not add to it.
  pAdditionalKnownInstancenames->RemoveAll();
  const HRESULT hr = KDNHtUtil::GetValue(m_AdditionalKnownInstancesHt, usParentPartNumber,
                                         pAdditionalKnownInstancenames);
  if (FAILED(hr)) {
    // None stored under the parent: an empty answer.
    KDNErrorUtil::ForgetError(hr);
    pAdditionalKnownInstancenames->RemoveAll();
  }
  KDN_RETURN_OK;
}

HRESULT KDNELoadCtxOnContext::AddNewEditor(const CATBaseUnknown_var& spEditorOnNewWindow) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddNewEditor");
  // A null editor is turned away here, so readers of the list need not expect an empty handle in
  // it.
  KDN_CHECK_VAR(spEditorOnNewWindow);
  m_EditorListOnNewWindows.Append(spEditorOnNewWindow);
  KDN_RETURN_OK;
}

// Gives the caller a copy in the order of addition. Unlike the waiting files, the stored editors
// are kept, so repeated calls return them again.
HRESULT KDNELoadCtxOnContext::GetEditorListOnNewWindows(CATListValCATBaseUnknown_var* pEditorListOnNewWindows) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::GetEditorListOnNewWindows");
  KDN_CHECK_ASSERT(pEditorListOnNewWindows != NULL);
  pEditorListOnNewWindows->RemoveAll();
  for (int i = 1; i <= m_EditorListOnNewWindows.Size(); ++i) pEditorListOnNewWindows->Append(m_EditorListOnNewWindows[i]);
  KDN_RETURN_OK;
}

// ---- expansions ----

HRESULT KDNELoadCtxOnContext::ExpandInformationToKeyString(const CATUnicodeString& usSourceObjPdmKeyInfo,
                                                           const CATUnicodeString& usRelClass,
                                                           CATBoolean bLeftToRight,
                                                           const CATUnicodeString& usFirstExtraPart,
                                                           const CATUnicodeString& usSecondExtraPart,
                                                           CATUnicodeString* pusKey) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::ExpandInformationToKeyString");
  // The source key goes into the result as it is, because the helpers above have already escaped
  // its pieces. Whoever calls the string overloads directly must pass a key in that form. The
  // source "K1", the class "Rel", TRUE, an empty first part and "x|y" as the second give
  // "K1||Rel|true||x\|y". Empty extra parts keep their separators, so the positions of the pieces
  // do not shift.
  KDN_CHECK_ASSERT(usSourceObjPdmKeyInfo != "");
  KDN_CHECK_ASSERT(usRelClass != "");
  KDN_CHECK_ASSERT(pusKey != NULL);
  *pusKey = usSourceObjPdmKeyInfo + "||" + LoadCtxKeyPiece(usRelClass) + "|" + (bLeftToRight ? "true" : "false") +
            "|" + LoadCtxKeyPiece(usFirstExtraPart) + "|" + LoadCtxKeyPiece(usSecondExtraPart);
  KDN_RETURN_OK;
}

// The other two overloads end here. One key links the three tables: the level name in
// m_ExpansionSetHt marks the expansion as stored, and the result objects and extra nodes lie under
// the same key in their own tables.
HRESULT KDNELoadCtxOnContext::AddToExpansionSet(const CATUnicodeString& usSourceObjPdmKeyInfo,
                                                const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                                const CATUnicodeString& usFirstExtraPart,
                                                const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                                const CATListValCATBaseUnknown_var& ResultPdmObjs,
                                                const CATListValCATBaseUnknown_var& ExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToExpansionSet");
  CATUnicodeString usKey;
  HRESULT hr = ExpandInformationToKeyString(usSourceObjPdmKeyInfo, usRelClass, bLeftToRight, usFirstExtraPart,
                                            usSecondExtraPart, &usKey);
  KDN_CHECK_HR(hr, "ExpandInformationToKeyString");
  // The level is stored as a value and is not part of the key, so a single-level and a multi-level
  // expansion of the same source share one entry, and the later one replaces the level name of the
  // earlier.
  const CATUnicodeString usType = bMultiExpand ? kLoadCtxMultiLevel : kLoadCtxSingleLevel;
  KDN_TRACE("usKey:'", usKey, "', usExpansionType:'", usType, "'");
  hr = KDNHtUtil::SetValue(usKey, usType, &m_ExpansionSetHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  // This runs for an empty result list as well, since an expansion that found nothing is also a
  // result to store.
  hr = KDNHtUtil::ReplaceValues(usKey, ResultPdmObjs, &m_ExpandResultPdmObjsHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::ReplaceValues");
  if (ExtraPdmNodes.Size() > 0) {
    hr = KDNHtUtil::ReplaceValues(usKey, ExtraPdmNodes, &m_ExpandResultExtraNodesHt);
    KDN_CHECK_HR(hr, "KDNHtUtil::ReplaceValues");
  }
  KDN_RETURN_OK;
}

// Stores one expansion for the whole list, not one for each node. A later lookup must therefore
// name the same nodes in the same order.
HRESULT KDNELoadCtxOnContext::AddToExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes,
                                                const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                                const CATUnicodeString& usFirstExtraPart,
                                                const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                                const CATListValCATBaseUnknown_var& ResultPdmObjs,
                                                const CATListValCATBaseUnknown_var& ExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToExpansionSet");
  KDN_CHECK_ASSERT(usRelClass != "");
  CATUnicodeString usSourceKey;
  HRESULT hr = LoadCtxSourceKeyOfList(SourcePdmNodes, &usSourceKey);
  KDN_CHECK_HR(hr, "SourceKey");
  hr = AddToExpansionSet(usSourceKey, usRelClass, bLeftToRight, usFirstExtraPart, usSecondExtraPart, bMultiExpand,
                         ResultPdmObjs, ExtraPdmNodes);
  KDN_CHECK_HR(hr, "AddToExpansionSet");
  KDN_RETURN_OK;
}

// The null check comes first because the source key is read from the node. The rest is left to the
// string overload.
HRESULT KDNELoadCtxOnContext::AddToExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource,
                                                const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                                const CATUnicodeString& usFirstExtraPart,
                                                const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                                const CATListValCATBaseUnknown_var& ResultPdmObjs,
                                                const CATListValCATBaseUnknown_var& ExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::AddToExpansionSet");
  KDN_CHECK_VAR(spIPdmNodeOnSource);
  KDN_CHECK_ASSERT(usRelClass != "");
  CATUnicodeString usSourceKey;
  HRESULT hr = LoadCtxSourceKeyOfNode(spIPdmNodeOnSource, &usSourceKey);
  KDN_CHECK_HR(hr, "SourceKey");
  hr = AddToExpansionSet(usSourceKey, usRelClass, bLeftToRight, usFirstExtraPart, usSecondExtraPart, bMultiExpand,
                         ResultPdmObjs, ExtraPdmNodes);
  KDN_CHECK_HR(hr, "AddToExpansionSet");
  KDN_RETURN_OK;
}

// Looks for the key in m_ExpansionSetHt first and reads the result tables only after a hit. On a
// miss the call succeeds with FALSE, and the caller's lists are left as they were, so they must
// not be read without testing pbIsInSet.
HRESULT KDNELoadCtxOnContext::IsInExpansionSet(const CATUnicodeString& usSourceObjPdmKeyInfo,
                                               const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                               const CATUnicodeString& usFirstExtraPart,
                                               const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                               CATBoolean* pbIsInSet, CATListValCATBaseUnknown_var* pPdmObjs,
                                               CATListValCATBaseUnknown_var* pExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::IsInExpansionSet");
  KDN_CHECK_ASSERT(pbIsInSet != NULL);
  KDN_CHECK_ASSERT(pPdmObjs != NULL);
  *pbIsInSet = FALSE;
  CATUnicodeString usKey;
  HRESULT hr = ExpandInformationToKeyString(usSourceObjPdmKeyInfo, usRelClass, bLeftToRight, usFirstExtraPart,
                                            usSecondExtraPart, &usKey);
  KDN_CHECK_HR(hr, "ExpandInformationToKeyString");
  // The requested level appears in this trace line and nowhere else in the lookup.
  KDN_TRACE("usKey:'", usKey, "', usExpansionType:'", bMultiExpand ? kLoadCtxMultiLevel : kLoadCtxSingleLevel, "'");
  CATUnicodeString usStoredType;
  hr = KDNHtUtil::GetValue(m_ExpansionSetHt, usKey, &usStoredType);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no stored expansion found");
    KDN_RETURN_OK;
  }
  // The level asked for takes no part: a stored expansion of the key answers.
  KDN_CHECK_ASSERT(usStoredType == kLoadCtxSingleLevel || usStoredType == kLoadCtxMultiLevel);
  *pbIsInSet = TRUE;
  // The list is emptied after the hit, so it ends up with the stored objects and not with a mix of
  // old and new ones.
  pPdmObjs->RemoveAll();
  hr = KDNHtUtil::GetValues(m_ExpandResultPdmObjsHt, usKey, pPdmObjs);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValues");
  // Callers that do not need the extra nodes pass null and skip this lookup.
  if (pExtraPdmNodes) {
    pExtraPdmNodes->RemoveAll();
    hr = KDNHtUtil::GetValues(m_ExpandResultExtraNodesHt, usKey, pExtraPdmNodes);
    KDN_CHECK_HR(hr, "KDNHtUtil::GetValues");
  }
  KDN_RETURN_OK;
}

// Builds the source key with the same helper as the matching AddToExpansionSet overload. If one of
// the two changed how it forms the key, stored expansions would no longer be found.
HRESULT KDNELoadCtxOnContext::IsInExpansionSet(const CATListValCATBaseUnknown_var& SourcePdmNodes,
                                               const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                               const CATUnicodeString& usFirstExtraPart,
                                               const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                               CATBoolean* pbIsInSet, CATListValCATBaseUnknown_var* pPdmObjs,
                                               CATListValCATBaseUnknown_var* pExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::IsInExpansionSet");
  KDN_CHECK_ASSERT(usRelClass != "");
  KDN_CHECK_ASSERT(pbIsInSet != NULL);
  CATUnicodeString usSourceKey;
  HRESULT hr = LoadCtxSourceKeyOfList(SourcePdmNodes, &usSourceKey);
  KDN_CHECK_HR(hr, "SourceKey");
  hr = IsInExpansionSet(usSourceKey, usRelClass, bLeftToRight, usFirstExtraPart, usSecondExtraPart, bMultiExpand,
                        pbIsInSet, pPdmObjs, pExtraPdmNodes);
  KDN_CHECK_HR(hr, "IsInExpansionSet");
  KDN_RETURN_OK;
}

// Also finds an expansion that was stored through the list overload with this node as its only
// element, because both source keys are then equal.
HRESULT KDNELoadCtxOnContext::IsInExpansionSet(const KDNIPdmNode_var& spIPdmNodeOnSource,
                                               const CATUnicodeString& usRelClass, CATBoolean bLeftToRight,
                                               const CATUnicodeString& usFirstExtraPart,
                                               const CATUnicodeString& usSecondExtraPart, CATBoolean bMultiExpand,
                                               CATBoolean* pbIsInSet, CATListValCATBaseUnknown_var* pPdmObjs,
                                               CATListValCATBaseUnknown_var* pExtraPdmNodes) {
  KDN_DEBUG_SCOPE("KDNELoadCtxOnContext::IsInExpansionSet");
  KDN_CHECK_VAR(spIPdmNodeOnSource);
  KDN_CHECK_ASSERT(usRelClass != "");
  KDN_CHECK_ASSERT(pbIsInSet != NULL);
  CATUnicodeString usSourceKey;
  HRESULT hr = LoadCtxSourceKeyOfNode(spIPdmNodeOnSource, &usSourceKey);
  KDN_CHECK_HR(hr, "SourceKey");
  hr = IsInExpansionSet(usSourceKey, usRelClass, bLeftToRight, usFirstExtraPart, usSecondExtraPart, bMultiExpand,
                        pbIsInSet, pPdmObjs, pExtraPdmNodes);
  KDN_CHECK_HR(hr, "IsInExpansionSet");
  KDN_RETURN_OK;
}

HRESULT KDNELoadCtxOnContext::GetExpandResultSet() { return S_OK; }
