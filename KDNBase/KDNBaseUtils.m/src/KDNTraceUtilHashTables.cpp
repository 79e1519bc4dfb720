// Trace dumps of the hash tables, one per kind of value.

#include "KDNTraceUtil.h"

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNNodeAttr.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtilInternal.h"

using KDNTraceUtilInternal::Write;
using KDNTraceUtilInternal::WriteGated;

namespace {

// The key begins with the filter (an empty filter selects every key).
bool KeyMatchesFilter(const CATUnicodeString& usKey, const CATUnicodeString& usKeyFilter)
{
  // The position of the first hit must be 0, which makes this a prefix test and not a search
  // anywhere in the key. With the filter "AB" the key "ABC" is found at 0 and passes, while "XAB"
  // is found at 1 and is rejected. The empty filter is answered first and never reaches the
  // search.
  return usKeyFilter.IsNull() || usKey.SearchSubString(usKeyFilter, 0, CATUnicodeString::CATSearchModeForward) == 0;
}

}  // namespace

// The only overload that returns an HRESULT, since it checks the attribute pointer of each entry;
// the others return nothing.
HRESULT KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableNodeAttributePtrValue& Ht, unsigned char bMultiLine,
                                     const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  // Next with a null entry gives the first one, and each entry then leads to its successor until
  // NULL ends the walk. The table must not be changed meanwhile, as the current entry is needed to
  // find the next. Entries come in the order of the table, not sorted by key.
  for (KDNHashTableNodeAttributePtrValue* pValue = Ht.Next(static_cast<const KDNHashTableNodeAttributePtrValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    // The counter is tested before it is raised, so the first entry sees 0 and gets no separator.
    // Three entries give exactly two separators and no trailing one.
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    const KDNNodeAttr* pNodeAttr = pValue->GetPtr();
    KDN_CHECK_ASSERT(pNodeAttr != NULL);
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", pNodeAttr->ToString(KDN_TO_STRING_DEFAULT), "]");
  }
  Write("\n");
  KDN_RETURN_OK;
}

// Writes each key with its list of objects, using PrintNodeStrings for the objects. With bKeysOnly
// the values are not read at all and a question mark takes their place.
void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownListValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  // The objects in this table have no names, so an empty list is passed where the overload for
  // name-value sets passes the real names.
  const CATListValCATUnicodeString NoNames;
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownListValue* pValue =
           Ht.Next(static_cast<const KDNHashTableCatBaseUnknownListValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    // A blank separates entries only when all of them share one line; that line is closed after
    // the loop. In multi-line mode neither of the two is written.
    if (iWritten++ && !bMultiLine) Write(" ");
    if (bKeysOnly) {
      Write("[", pValue->GetKey(), "] -> [?]");
      if (bMultiLine) Write("\n");
    } else {
      PrintNodeStrings(pValue->GetValues(), "[" + pValue->GetKey() + "] ->", bMultiLine, 0, 0, 0, NoNames);
    }
  }
  if (!bMultiLine) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownNvSetValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownNvSetValue* pValue =
           Ht.Next(static_cast<const KDNHashTableCatBaseUnknownNvSetValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++ && !bMultiLine) Write(" ");
    if (bKeysOnly) {
      Write("[", pValue->GetKey(), "] -> [?]\n");
    } else {
      // Both lists are created anew for each entry, so nothing collected for one key can appear
      // under the next.
      CATListValCATUnicodeString Names;
      CATListValCATBaseUnknown_var Objects;
      HRESULT hr = pValue->GetNvSet(&Names, &Objects);
      KDN_CHECK_HR_TRACE(hr, "GetNvSet");
      PrintNodeStrings(Objects, "[" + pValue->GetKey() + "] ->", bMultiLine, 0, 0, 0, Names);
    }
  }
  if (!bMultiLine) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableCatBaseUnknownValue& Ht, unsigned char bMultiLine,
                                  unsigned char bKeysOnly, const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableCatBaseUnknownValue* pValue = Ht.Next(static_cast<const KDNHashTableCatBaseUnknownValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    // The conditional evaluates only one side, so GetNodeString is not called when only keys are
    // wanted. The question mark is wrapped in a CATUnicodeString to give both sides a common type.
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[",
          bKeysOnly ? CATUnicodeString("?") : GetNodeString(pValue->GetValue()), "]");
  }
  Write("\n");
}

// Leaves the text of each entry to its own Print and adds only the line ends. The counter rises in
// single-line mode too, because it also tells after the loop whether there was anything to close:
// an empty table gives just the leading line end.
void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableFileStructureInfoValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  Write("\n");
  int iWritten = 0;
  for (KDNHashTableFileStructureInfoValue* pValue =
           Ht.Next(static_cast<const KDNHashTableFileStructureInfoValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++ && bMultiLine) Write("\n");
    pValue->Print();
  }
  if (iWritten) Write("\n");
}

// Shows the entries whose key begins with usKeyFilter, or all of them if the filter is empty. Each
// entry writes its own values through PrintValues.
void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableNvSetValue& Ht, const CATUnicodeString& usKeyFilter)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iShown = 0;
  for (KDNHashTableNvSetValue* pValue = Ht.Next(static_cast<const KDNHashTableNvSetValue*>(NULL)); pValue != NULL;
       pValue = Ht.Next(pValue)) {
    Write("\n");
    if (!KeyMatchesFilter(pValue->GetKey(), usKeyFilter)) continue;
    pValue->PrintValues();
    iShown++;
  }
  if (Ht.Size() == 0) Write("\n");
  if (iShown) Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTablePsnNodeForUpdateValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTablePsnNodeForUpdateValue* pValue =
           Ht.Next(static_cast<const KDNHashTablePsnNodeForUpdateValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    const KDNPsnNodeForUpdate& PsnNodeForUpdate = pValue->GetValue();
    CATUnicodeString usDocumentFilePath;
    // Only the path is shown, so NULL is passed for the second argument.
    HRESULT hr = PsnNodeForUpdate.GetDocumentFileInformation(&usDocumentFilePath, NULL);
    KDN_CHECK_HR_TRACE(hr, "GetDocumentFileInformation");
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", usDocumentFilePath, " (index:",
          PsnNodeForUpdate.GetIndex(), ")]");
  }
  Write("\n");
}

void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableStringListValue& Ht, unsigned char bMultiLine,
                                  const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableStringListValue* pValue = Ht.Next(static_cast<const KDNHashTableStringListValue*>(NULL));
       pValue != NULL; pValue = Ht.Next(pValue)) {
    if (iWritten++) Write(bMultiLine ? "\n" : ", ");
    CATUnicodeString usValues;
    // The separator follows the layout: in multi-line mode each value of an entry stands on its
    // own line inside the brackets, otherwise the values are joined with "|".
    HRESULT hr = KDNStringUtil::ConvertListToString(pValue->GetValues(), bMultiLine ? "\n" : "|", &usValues);
    if (FAILED(hr)) continue;
    Write("[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", usValues, "]");
  }
  Write("\n");
}

// Writes the string values, with two independent filters: entries with an empty value can be left
// out, and keys can be limited to a prefix.
void KDNTraceUtil::PrintHashTable(const CATHashTabKDNHashTableStringValue& Ht, unsigned char bMultiLine,
                                  unsigned char bIncludeEmptyValues, const CATUnicodeString& usKeyFilter,
                                  unsigned char bUseErrorGate)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintHashTable");
  int iWritten = 0;
  for (KDNHashTableStringValue* pValue = Ht.Next(static_cast<const KDNHashTableStringValue*>(NULL)); pValue != NULL;
       pValue = Ht.Next(pValue)) {
    // Both filters must stay ahead of the separator, because iWritten has to count only entries
    // that are really written. If A is empty and left out, B still comes first without a leading
    // comma and only C gets one.
    if (!bIncludeEmptyValues && pValue->GetValue().IsNull()) continue;
    if (!KeyMatchesFilter(pValue->GetKey(), usKeyFilter)) continue;
    if (iWritten++) WriteGated(bUseErrorGate, bMultiLine ? "\n" : ", ");
    // The entry gets the same gate flag as the separator before it, so that both are handled
    // alike.
    WriteGated(bUseErrorGate, "[", pValue->GetKey(), bMultiLine ? "] -> [" : "]->[", pValue->GetValue(), "]");
  }
  Write("\n");
}
