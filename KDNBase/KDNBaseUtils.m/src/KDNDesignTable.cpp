// A design table of a CATIA document: its sheet file, names, PDM object,
// exchange-folder copy, rename, display name, activation and request element.

#include "KDNDesignTable.h"

#include <string>

#include "CATICkeRelation.h"
#include "CATISpecAttrAccess.h"
#include "CATISpecAttrKey.h"
#include "CATISpecObject.h"
#include "CATPathUtil.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace {

// GetFilePath compares the whole sheet path with this text and fails on a match, so the methods
// that start from GetFilePath fail for such a sheet too.
const char* const kKDNDtNoFile = "NONE";

// The text after the last "." of the path's file name ("" without one).
CATUnicodeString KDNDtExtensionOf(const CATUnicodeString& usPath) {
  // Both failures give the empty string, so a caller cannot tell a name without an extension from
  // a name that could not be read. The callers put the "." back themselves.
  CATUnicodeString usFileName;
  if (FAILED(KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName))) return CATUnicodeString();
  CATUnicodeString usExtension;
  if (FAILED(KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension))) return CATUnicodeString();
  return usExtension;
}

// The path without the extension of its file name (a dot in a folder name
// does not count).
CATUnicodeString KDNDtWithoutExtension(const CATUnicodeString& usPath) {
  const std::string path = usPath.ConvertToStdString();
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  // In "C:\v1.2\table" the last dot is at 5 and the last slash at 7, so the path comes back
  // unchanged. In "C:\dt\size.xls" the slash is at 5 and the dot at 10, so the first 10 characters
  // remain: "C:\dt\size". Only the last extension goes: "a.b.xls" becomes "a.b".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return usPath;
  return CATUnicodeString(path.substr(0, dot).c_str());
}

}  // namespace

// Leaves the handle null. Such an empty wrapper is allowed: IsValid gives FALSE, GetInfo answers
// with "-", and the methods that need the CATIA object fail their check.
KDNDesignTable::KDNDesignTable() = default;
KDNDesignTable::KDNDesignTable(const CATIDesignTable_var& spIDesignTable) : m_spIDesignTable(spIDesignTable) {}
// Copies the handle, not the design table: both wrappers refer to the same CATIA object, so a
// sheet path set through one is seen through the other.
KDNDesignTable::KDNDesignTable(const KDNDesignTable& Other) = default;
KDNDesignTable::KDNDesignTable(KDNDesignTable&& Other) noexcept = default;
KDNDesignTable& KDNDesignTable::operator=(const KDNDesignTable& Other) = default;
KDNDesignTable& KDNDesignTable::operator=(KDNDesignTable&& Other) noexcept = default;
KDNDesignTable::~KDNDesignTable() = default;

unsigned char KDNDesignTable::IsValid() const { return !!m_spIDesignTable ? TRUE : FALSE; }

// An empty wrapper equals nothing, not even another empty one or itself. Otherwise the CATIA
// objects are compared through IsEqual, not the handles.
int KDNDesignTable::operator==(const KDNDesignTable& Other) const {
  if (!m_spIDesignTable || !Other.m_spIDesignTable) return 0;
  return m_spIDesignTable->IsEqual(Other.m_spIDesignTable) ? 1 : 0;
}

// As the exact opposite of ==, this gives 1 for two empty wrappers.
int KDNDesignTable::operator!=(const KDNDesignTable& Other) const { return *this == Other ? 0 : 1; }

// Succeeds for an empty wrapper as well, so the caller has to test the handle it gets, as
// IsDesignTableFileOpen does.
HRESULT KDNDesignTable::GetCatiaDesignTableObject(CATIDesignTable_var& spIDesignTable) const {
  spIDesignTable = m_spIDesignTable;
  return S_OK;
}

HRESULT KDNDesignTable::SetCatiaDesignTableObject(const CATIDesignTable_var& spIDesignTable) {
  KDN_DEBUG_SCOPE("KDNDesignTable::SetCatiaDesignTableObject");
  // The handle is stored before it is checked: after a failed call with a null handle the wrapper
  // is empty and no longer holds its former design table.
  m_spIDesignTable = spIDesignTable;
  KDN_CHECK_VAR(m_spIDesignTable);
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetFilePath(CATUnicodeString* pusFilePath) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetFilePath");
  KDN_CHECK_ASSERT(pusFilePath != NULL);
  KDN_CHECK_VAR(m_spIDesignTable);
  // The sheet is asked on each call and no path is kept in the wrapper, so a path set by
  // CopyToExMap or Rename shows up here at once.
  CATICkeSheet_var spICkeSheet = m_spIDesignTable->GetSheet();
  KDN_CHECK_VAR(spICkeSheet);
  *pusFilePath = spICkeSheet->FilePath();
  // The output already holds the text of the sheet at this point, so callers must go by the result
  // and not by whether the string is empty.
  if (*pusFilePath == kKDNDtNoFile) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetFileName(CATUnicodeString* pusFileName, const unsigned char& bKeepExtension) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  // The name is worked out in local strings and handed over last, so a failure leaves the caller's
  // string as it was. For "C:\dt\size.xls" the answer is "size.xls" with the extension kept and
  // "size" without.
  CATUnicodeString usFilePath;
  HRESULT hr = GetFilePath(&usFilePath);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usFilePath, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  if (!bKeepExtension) {
    CATUnicodeString usName;
    hr = KDNFileUtil::GetFileNameWithoutExtension(usFileName, &usName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameWithoutExtension");
    usFileName = usName;
  }
  *pusFileName = usFileName;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetExMapPath(CATUnicodeString* pusDesTblExMapPath) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetExMapPath");
  KDN_CHECK_ASSERT(pusDesTblExMapPath != NULL);
  // Only the file name goes into the result, the folder of the sheet is dropped. Two sheets of the
  // same name in different folders therefore get the same exchange path, a clash that CopyToExMap
  // has to sort out.
  CATUnicodeString usFilePath;
  HRESULT hr = GetFilePath(&usFilePath);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
  CATUnicodeString usFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usFilePath, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, pusDesTblExMapPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(pusPdmFileObjInfo != NULL);
  CATUnicodeString usName;
  // The key is built from the name without extension, so "size.xls" and "size.txt" share one key.
  // With a class "DT" both would give "size/DT". The collection in KDNDesignTableUtil refuses such
  // pairs for one document.
  HRESULT hr = GetFileName(&usName, FALSE);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFileName");
  CATUnicodeString usPdmClass;
  hr = KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_DESIGNTABLE, &usPdmClass, NULL, NULL,
                                                KDN_BOM_TYPE_NONBOM);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileClassInfo");
  *pusPdmFileObjInfo = usName + "/" + usPdmClass;
  KDN_TRACE_LINE("KDNDesignTable::GetPdmFileObjInfo -> [", *pusPdmFileObjInfo, "]");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetCorrespondingPdmObject(KDNIPdmNode_var* pspIPdmNode) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetCorrespondingPdmObject");
  CATUnicodeString usInfo;
  HRESULT hr = GetPdmFileObjInfo(&usInfo);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  KDNIPdmNode_var spIPdmNode;
  hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, usInfo, &spIPdmNode, FALSE, LINK_INFO_DEFAULT);
  // A successful lookup can still leave the node null, so both are tested. In either case the
  // caller gets a plain failure and its handle is not written.
  if (FAILED(hr) || !spIPdmNode) {
    // Not registered: an answer, not an error.
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_FAIL;
  }
  *pspIPdmNode = spIPdmNode;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::CopyToExMap(const KDNIPdmNode_var& spIPdmNodeOnDesignTable) {
  KDN_DEBUG_SCOPE("KDNDesignTable::CopyToExMap");
  // Brings the sheet file into the exchange folder and then points the sheet at it. Without a PDM
  // node the sheet keeps its file name; with one it takes the PDM file name but keeps its own
  // extension.
  KDN_CHECK_VAR(m_spIDesignTable);
  CATUnicodeString usSource;
  HRESULT hr = GetFilePath(&usSource);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
  // Taken from the sheet and not from PDM, because the copied content is that of the sheet file:
  // with the sheet "C:\dt\old.xlsx" and the PDM name "size.xls" the target is named "size.xlsx".
  const CATUnicodeString usExtension = KDNDtExtensionOf(usSource);

  CATUnicodeString usTarget;
  if (!spIPdmNodeOnDesignTable) {
    hr = GetExMapPath(&usTarget);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetExMapPath");
  } else {
    CATUnicodeString usPdmFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnDesignTable, &usPdmFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    // A name from the server names one entry of the exchange folder, or the
    // user learns which name was refused.
    hr = KDNFileUtil::CheckNameFromPdm(usPdmFileName);
    if (FAILED(hr)) return hr;
    const CATUnicodeString usTargetName = KDNDtWithoutExtension(usPdmFileName) + "." + usExtension;
    // The name was put together anew with another extension, so the text that really goes into the
    // path is checked as well.
    hr = KDNFileUtil::CheckNameFromPdm(usTargetName);
    if (FAILED(hr)) return hr;
    hr = KDNFileUtil::CreateExMapFilePath(usTargetName, &usTarget);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  }

  unsigned char bSame = FALSE;
  hr = KDNFileUtil::CompareFullPath(usSource, usTarget, &bSame);
  KDN_CHECK_HR(hr, "KDNFileUtil::CompareFullPath");
  // Must come before the existence test: a sheet already in place would find its own file as the
  // existing target and, when called without a node, could be refused as a clash.
  if (bSame) {
    KDN_TRACE_LINE("KDNDesignTable::CopyToExMap -> original file path [", usSource,
                   "] is already in the exchange map.");
    KDN_RETURN_OK;
  }

  unsigned char bTargetExists = FALSE;
  hr = KDNFileUtil::FileExists(usTarget, &bTargetExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
  if (bTargetExists) {
    KDNIPdmNode_var spIPdmNodeRegistered;
    const HRESULT hrRegistered = GetCorrespondingPdmObject(&spIPdmNodeRegistered);
    // No registered object is a normal outcome here, so its error is dropped.
    if (FAILED(hrRegistered)) KDNErrorUtil::ForgetError(hrRegistered);
    // A registered object blocks the target unless the caller named the very same object, judged
    // by the PDM key. Without a node from the caller, any registered object counts as another one.
    // The refusal comes before anything is changed.
    if (SUCCEEDED(hrRegistered) && !!spIPdmNodeRegistered &&
        (!spIPdmNodeOnDesignTable ||
         !(spIPdmNodeOnDesignTable->GetPdmKey() == spIPdmNodeRegistered->GetPdmKey()))) {
      KDN_TRACE_LINE("KDNDesignTable::CopyToExMap -> another file with the same name ",
                     "is already in use in the exchange map: ", usTarget);
      KDN_RETURN_FAIL;
    }
    // The file of this PDM object (or of none) is there already: used as it is.
  } else {
    // The copy comes before the sheet is redirected, so a failed copy leaves the design table on
    // its original file.
    hr = KDNFileUtil::CopyFileW(usSource, usTarget);
    KDN_CHECK_HR(hr, "KDNFileUtil::CopyFile");
  }

  CATICkeSheet_var spICkeSheet = m_spIDesignTable->GetSheet();
  KDN_CHECK_VAR(spICkeSheet);
  (void)spICkeSheet->SetFilePath(usTarget);
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::Rename(const CATUnicodeString& usNewFilePath) {
  KDN_DEBUG_SCOPE("KDNDesignTable::Rename");
  // Rename works as a copy under the new name followed by a new sheet path; the old file is not
  // deleted here. An empty new path is refused first.
  KDN_CHECK_ASSERT(usNewFilePath.GetLengthInChar() != 0);
  CATUnicodeString usOldPath;
  HRESULT hr = GetFilePath(&usOldPath);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
  // An extension in the new path is replaced by that of the current file: old "C:\ex\a.xls" and
  // new "C:\ex\b.txt" give "C:\ex\b.xls".
  const CATUnicodeString usNewFullPath = KDNDtWithoutExtension(usNewFilePath) + "." + KDNDtExtensionOf(usOldPath);

  unsigned char bSame = FALSE;
  hr = KDNFileUtil::CompareFullPath(usOldPath, usNewFullPath, &bSame);
  KDN_CHECK_HR(hr, "KDNFileUtil::CompareFullPath");
  // Returning here keeps a rename to the present name from failing below, where the design table's
  // own file would count as already existing.
  if (bSame) {
    KDN_TRACE_LINE("KDNDesignTable::Rename -> original file path [", usOldPath, "] No Rename required.");
    KDN_RETURN_OK;
  }
  // The new name (PDM's) must name one file of the exchange folder, and no
  // file is overwritten.
  CATUnicodeString usNewFileName;
  hr = KDNFileUtil::GetFileNameFromPathString(usNewFullPath, &usNewFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  hr = KDNFileUtil::CheckNameFromPdm(usNewFileName);
  if (FAILED(hr)) return hr;
  CATUnicodeString usInExMap;
  // The bare name is turned into an exchange path again and compared with the full new path. They
  // agree only if the new path is itself that entry of the folder; a path elsewhere with the same
  // file name is refused.
  hr = KDNFileUtil::CreateExMapFilePath(usNewFileName, &usInExMap);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  unsigned char bInExMap = FALSE;
  hr = KDNFileUtil::CompareFullPath(usNewFullPath, usInExMap, &bInExMap);
  KDN_CHECK_HR(hr, "KDNFileUtil::CompareFullPath");
  if (!bInExMap) {
    KDN_TRACE_LINE("KDNDesignTable::Rename -> not renaming [", usOldPath, "]: [", usNewFullPath,
                   "] is not in the exchange map.");
    KDN_RETURN_FAIL;
  }
  unsigned char bNewFileExists = FALSE;
  hr = KDNFileUtil::FileExists(usNewFullPath, &bNewFileExists);
  KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
  if (bNewFileExists)
    KDN_TRACE_LINE("KDNDesignTable::Rename -> not renaming [", usOldPath, "]: [", usNewFullPath,
                   "] exists already.");
  // The trace above only names the two paths; this check is what stops the rename.
  KDN_CHECK_ASSERT(bNewFileExists == FALSE);

  hr = KDNFileUtil::CopyFileW(usOldPath, usNewFullPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CopyFile");
  CATICkeSheet_var spICkeSheet = m_spIDesignTable->GetSheet();
  KDN_CHECK_VAR(spICkeSheet);
  (void)spICkeSheet->SetFilePath(usNewFullPath);
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::GetDisplayName(CATUnicodeString* pusDisplayName) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetDisplayName");
  KDN_CHECK_ASSERT(pusDisplayName != NULL);
  KDN_CHECK_VAR(m_spIDesignTable);
  // The name of the specification object is the default; an attribute called "CkeAliasName", if
  // the object has one, replaces it below.
  CATISpecObject_var spSpecObject(m_spIDesignTable);
  KDN_CHECK_VAR(spSpecObject);
  *pusDisplayName = spSpecObject->GetDisplayName();
  CATISpecAttrAccess_var spAttrAccess(m_spIDesignTable);
  if (!!spAttrAccess) {
    CATListValCATISpecAttrKey_var* pKeys = spAttrAccess->ListAttrKeys();
    if (pKeys) {
      // CATIA lists count from 1 to Size() inclusive.
      for (int i = 1; i <= pKeys->Size(); ++i) {
        CATISpecAttrKey_var spKey = (*pKeys)[i];
        // The name pointer is tested first, since building a std::string from a null pointer is
        // undefined.
        if (!!spKey && spKey->GetName() && std::string(spKey->GetName()) == "CkeAliasName") {
          *pusDisplayName = spAttrAccess->GetString(spKey);
          break;
        }
      }
      // The list of keys belongs to this method once returned. The loop is left by break and not
      // by return, so the list is freed in either case.
      delete pKeys;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::SetDisplayName(CATUnicodeString usDisplayName) {
  KDN_DEBUG_SCOPE("KDNDesignTable::SetDisplayName");
  KDN_CHECK_ASSERT(usDisplayName.GetLengthInChar() != 0);
  KDN_CHECK_VAR(m_spIDesignTable);
  CATISpecObject_var spSpecObject(m_spIDesignTable);
  KDN_CHECK_VAR(spSpecObject);
  HRESULT hr = spSpecObject->SetDisplayName(usDisplayName);
  KDN_CHECK_HR(hr, "spSpecObject->SetDisplayName");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::IsActivated(unsigned char* pbIsActivated) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::IsActivated");
  KDN_CHECK_ASSERT(pbIsActivated != NULL);
  *pbIsActivated = FALSE;
  // The output was set to FALSE just before, so a failure from here on reads as not activated.
  KDN_CHECK_VAR(m_spIDesignTable);
  CATICkeRelation_var spCkeRelation(m_spIDesignTable);
  KDN_CHECK_VAR(spCkeRelation);
  *pbIsActivated = spCkeRelation->IsActivated() ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNDesignTable::ToXml(CATUnicodeString* pusXmlString) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  // The element is appended to the caller's string, so several design tables can be written one
  // after another into the same request. An empty wrapper yields "-" for both attributes.
  CATUnicodeString usPdmObjName, usFileName;
  HRESULT hr = GetInfo(&usPdmObjName, &usFileName);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetInfo");
  // Both values end up between double quotes in attributes, so they are converted before the
  // element is put together.
  hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usPdmObjName, TRUE, FALSE);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usFileName, TRUE, FALSE);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  const CATUnicodeString usTag = KDNPdmSessionUtil::GetDesignTableTag();
  *pusXmlString += CATUnicodeString("<") + usTag + " pdmObjName=\"" + usPdmObjName + "\" fileName=\"" + usFileName +
                   "\"></" + usTag + ">";
  KDN_RETURN_OK;
}

CATUnicodeString KDNDesignTable::ToString() const {
  KDN_DEBUG_SCOPE("KDNDesignTable::ToString");
  CATUnicodeString usPdmObjName, usFileName;
  const HRESULT hr = GetInfo(&usPdmObjName, &usFileName);
  // There is no result to return a failure with, so it is only traced and the text is built from
  // what GetInfo has filled in by then.
  KDN_CHECK_HR_TRACE(hr, "KDNDesignTable::GetInfo");
  return CATUnicodeString("Design Table: '") + usPdmObjName + "' / '" + usFileName + "'";
}

HRESULT KDNDesignTable::GetInfo(CATUnicodeString* pusPdmObjName, CATUnicodeString* pusFileName) const {
  KDN_DEBUG_SCOPE("KDNDesignTable::GetInfo");
  KDN_CHECK_ASSERT(pusPdmObjName != NULL);
  KDN_CHECK_ASSERT(pusFileName != NULL);
  // An empty wrapper is answered with placeholders and success, so that ToString and ToXml work on
  // it, unlike the getters for path and names.
  if (!m_spIDesignTable) {
    *pusPdmObjName = "-";
    *pusFileName = "-";
    KDN_RETURN_OK;
  }
  // The object name is the file name without its extension, here without the class that
  // GetPdmFileObjInfo adds.
  HRESULT hr = GetFileName(pusPdmObjName, FALSE);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFileName");
  hr = GetFileName(pusFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetFileName");
  KDN_RETURN_OK;
}
