// Information about the session's user-interface objects: the kind of document
// a frame window shows, the program's own PDM windows and dialogs, and the
// input file of the user callback programs of claiming and unclaiming.

#include "CATDialog.h"
#include "CATFrmWindow.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNHtUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNINode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"

namespace {

// *pbAnswer: whether the window shows a document of the type. A failed type
// look-up is passed on unchanged, the answer left as it was.
HRESULT InfoUtilWindowShows(CATFrmWindow* pFrmWindow, const CATUnicodeString& usDocType, unsigned char* pbAnswer) {
  CATUnicodeString usFileType;
  const HRESULT hr = KDNFileUtil::GetFileType(pFrmWindow, &usFileType);
  if (FAILED(hr)) return hr;
  *pbAnswer = usFileType == usDocType ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The key under which the filter of the callback input file knows an object:
// its class and "item_number", with a separator no class name holds, so that
// "Part" + "X1" and "PartX" + "1" stay apart.
CATUnicodeString InfoUtilCallbackFilterKey(const KDNIPdmObjNode_var& spIPdmObjNode) {
  CATUnicodeString usClass, usItemNumber;
  // A class that cannot be read does not stop the key from being made; the error is dropped and
  // whatever usClass holds goes in. The filter and the object loop both build their keys here, so
  // the same object is treated alike on both sides.
  HRESULT hr = spIPdmObjNode->GetPdmClass(&usClass);
  KDNErrorUtil::ForgetError(hr);
  hr = spIPdmObjNode->GetStringAttributeValue("item_number", &usItemNumber);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    usItemNumber = "";
  }
  CATUnicodeString usKey = usClass;
  usKey.Append(CATUnicodeString(std::u16string_view(u"\x1F")));
  usKey.Append(usItemNumber);
  return usKey;
}

// Empties the table it guards (deleting the values) when it goes.
struct InfoUtilOwnedStringTable {
  CATHashTabKDNHashTableStringValue Table{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)};
  // As a destructor this runs on each way out of GetScriptApiInputFileString, including the
  // returns from the middle of its loops. It has no result to hand back, so an error from emptying
  // the table is forgotten.
  ~InfoUtilOwnedStringTable() {
    const HRESULT hr = KDNHashTableUtil::RemoveAll(&Table, 1);
    KDNErrorUtil::ForgetError(hr);
  }
};

}  // namespace

// The pointers are checked here because InfoUtilWindowShows writes the answer without a test of
// its own. A window of another type is a success with FALSE; when the type look-up fails the
// answer is not written, so callers must look at the result before using it. The part, product and
// V4 model queries below work the same way.
HRESULT KDNInfoUtil::IsCatDrwWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatDrwWindow) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsCatDrwWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsCatDrwWindow != NULL);
  return InfoUtilWindowShows(pFrmWindow, usCATDRAWING, pbIsCatDrwWindow);
}

HRESULT KDNInfoUtil::IsCatPartWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatPartWindow) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsCatPartWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsCatPartWindow != NULL);
  return InfoUtilWindowShows(pFrmWindow, usCATPART, pbIsCatPartWindow);
}

HRESULT KDNInfoUtil::IsCatProductWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsCatProductWindow) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsCatProductWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsCatProductWindow != NULL);
  return InfoUtilWindowShows(pFrmWindow, usCATPRODUCT, pbIsCatProductWindow);
}

HRESULT KDNInfoUtil::IsV4ModelWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsV4ModelWindow) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsV4ModelWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsV4ModelWindow != NULL);
  return InfoUtilWindowShows(pFrmWindow, usV4MODEL, pbIsV4ModelWindow);
}

// TRUE needs two things: the window supports KDNIKdnFrmWindow and its file type is "KDNDoc".
// Unlike the four queries above, the answer is set to FALSE at the start, so it also reads FALSE
// when the type look-up fails.
HRESULT KDNInfoUtil::IsKdnWindow(CATFrmWindow* pFrmWindow, unsigned char* pbIsKdnWindow) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsKdnWindow");
  KDN_CHECK_ASSERT(pFrmWindow != NULL);
  KDN_CHECK_ASSERT(pbIsKdnWindow != NULL);
  *pbIsKdnWindow = FALSE;
  const KDNIKdnFrmWindow_var spIKdnFrmWindow = pFrmWindow;
  // A window without the interface is answered before its type is asked for, so a failing type
  // look-up cannot turn that plain "no" into an error.
  if (!spIKdnFrmWindow) KDN_RETURN_OK;
  CATUnicodeString usDocType;
  const HRESULT hr = KDNFileUtil::GetFileType(pFrmWindow, &usDocType);
  if (FAILED(hr)) return hr;
  KDN_TRACE_LINE("KDNInfoUtil::IsKdnWindow -> usDocType:'", usDocType, "'");
  *pbIsKdnWindow = usDocType == "KDNDoc" ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Goes by the dialog's name alone: it must start with "KDN" and end with "Dialog". For
// "KDNLoadDialog", 13 characters long, the end is taken from offset 7 and matches. The length test
// comes first so that iLength - 6 is never negative; the shortest name that passes is "KDNDialog".
HRESULT KDNInfoUtil::IsKdnDialog(CATDialog* pDialog, unsigned char* pbIsKdnDialog) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::IsKdnDialog");
  KDN_CHECK_ASSERT(pDialog != NULL);
  KDN_CHECK_ASSERT(pbIsKdnDialog != NULL);
  const CATUnicodeString usName = pDialog->GetName().CastToCharPtr();
  const int iLength = usName.GetLengthInChar();
  *pbIsKdnDialog =
      (iLength >= 6 && usName.SubString(0, 3) == "KDN" && usName.SubString(iLength - 6, 6) == "Dialog") ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Writes one line per object in the form class|key|file name|part number. Without a filter list
// every PDM object node is written; with one, only those whose class and item number match a
// filter object, so a filter list that is given but empty lets nothing through. The text is added
// to what the caller's string already holds.
HRESULT KDNInfoUtil::GetScriptApiInputFileString(const CATListValCATBaseUnknown_var& PdmObjects,
                                                 CATUnicodeString* pusInputFileString,
                                                 const CATListValCATBaseUnknown_var* pFilterObjects) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetScriptApiInputFileString");
  KDN_CHECK_ASSERT(pusInputFileString != NULL);

  InfoUtilOwnedStringTable OwnedFilterKeys;
  CATHashTabKDNHashTableStringValue& FilterKeys = OwnedFilterKeys.Table;
  if (pFilterObjects) {
    for (int i = 1; i <= pFilterObjects->Size(); i++) {
      const KDNIPdmObjNode_var spIPdmObjNode = (*pFilterObjects)[i];
      if (!spIPdmObjNode) continue;
      // The table serves as a set: only the key counts, the value stays empty. A failed insertion
      // is traced and the loop goes on with the next filter object.
      const HRESULT hr =
          KDNHtUtil::SetValue(InfoUtilCallbackFilterKey(spIPdmObjNode), "", &FilterKeys, 0, NULL, NULL, 0);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "KDNHtUtil::SetValue");
        KDNErrorUtil::ForgetError(hr);
      }
    }
  }

  // The lines are built first and appended only when every object could be
  // written: the format has no escape, so a field holding its separator or a
  // line break is refused.
  CATUnicodeString usLines;
  HRESULT hr = S_OK;
  for (int i = 1; i <= PdmObjects.Size(); i++) {
    const KDNIPdmObjNode_var spIPdmObjNode = PdmObjects[i];
    // Entries that are no PDM object nodes are passed over without an error, here as in the filter
    // loop.
    if (!spIPdmObjNode) continue;
    if (pFilterObjects) {
      CATUnicodeString usUnused;
      // A failed look-up is read as "not in the filter" and leaves the object out; the value
      // fetched is of no interest.
      hr = KDNHtUtil::GetValue(FilterKeys, InfoUtilCallbackFilterKey(spIPdmObjNode), &usUnused);
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
    }
    const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usClass, usFileName, usPartNumber;
    hr = spIPdmObjNode->GetPdmClass(&usClass);
    KDNErrorUtil::ForgetError(hr);
    const CATUnicodeString usPdmKey = spIPdmNode->GetPdmKey();
    hr = GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, FALSE);
    // A file name or part number that cannot be read becomes an empty field, and the line keeps
    // its four fields, as in "Part|K7||P1". The reset makes sure that no text from the failed call
    // gets in.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usFileName = "";
    }
    hr = GetCatiaPartNumberFromPdm(spIPdmObjNode, &usPartNumber, FALSE, FALSE);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      usPartNumber = "";
    }
    const CATUnicodeString* const Fields[] = {&usClass, &usPdmKey, &usFileName, &usPartNumber};
    for (const CATUnicodeString* pusField : Fields) {
      for (const char* pcSeparator : {"|", "\n", "\r"}) {
        // The position found counts from 0, so a separator at the very start of a field is caught
        // too. One such field ends the whole call, and the lines gathered so far are dropped with
        // usLines.
        if (pusField->SearchSubString(pcSeparator) >= 0) {
          KDN_TRACE("refused in the callback input file: '", *pusField, "' of '", usPdmKey, "'");
          KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(*pusField, pcSeparator));
        }
      }
    }
    usLines.Append(usClass);
    usLines.Append("|");
    usLines.Append(usPdmKey);
    usLines.Append("|");
    usLines.Append(usFileName);
    usLines.Append("|");
    usLines.Append(usPartNumber);
    usLines.Append("\n");
  }
  // Reached only when no object was refused, so the caller's string gets all the lines or none.
  // With no objects to write it stays as it was.
  pusInputFileString->Append(usLines);
  KDN_RETURN_OK;
}
