// Trace dumps of the attributes of nodes: the attributes of each kind, the
// information attributes and the attribute value containers.

#include "KDNTraceUtil.h"

#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIInfoNode.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNNameValueListAttr.h"
#include "KDNObjectAttr.h"
#include "KDNSimpleListAttr.h"
#include "KDNStringAttr.h"
#include "KDNStringUtil.h"
#include "KDNTableAttr.h"
#include "KDNTraceUtilInternal.h"

using KDNTraceUtilInternal::Write;

namespace {

// One attribute of the node's kind: its pointer through the interface's
// getter, then its printer (the call texts name both for a failure).
template <class Attr, class PrintedAttr>
HRESULT PrintNodeAttribute(KDNINodeAttributes* pINodeAttributesOnKdnNode, const CATUnicodeString& usAttrName,
                           HRESULT (KDNINodeAttributes::*GetAttributePtr)(const CATUnicodeString&, Attr**),
                           const char* pcGetCall, HRESULT (*PrintAttribute)(PrintedAttr*, int, int),
                           const char* pcPrintCall, int iPosition, int iDepth)
{
  // Starts as NULL because the printers of all five kinds assert a non-null pointer. A getter that
  // succeeds without delivering an attribute is then caught by the printer instead of passing on
  // an indeterminate pointer.
  Attr* pAttr = NULL;
  // The parentheses are required: a call binds tighter than ->*, so without them the line does not
  // compile. The getter and the printer have separate template parameters because constness
  // differs. For a name-value list the getter yields Attr = KDNNameValueListAttr while the printer
  // yields PrintedAttr = const KDNNameValueListAttr, and a single parameter would make the
  // deduction conflict.
  HRESULT hr = (pINodeAttributesOnKdnNode->*GetAttributePtr)(usAttrName, &pAttr);
  // The call text comes from the caller because the expression in this template looks the same for
  // each kind and could not tell which getter had failed.
  KDN_CHECK_HR(hr, pcGetCall);
  hr = PrintAttribute(pAttr, iPosition, iDepth);
  KDN_CHECK_HR(hr, pcPrintCall);
  KDN_RETURN_OK;
}

}  // namespace

// Dumps the key, then each attribute through the printer that fits its data type, then the info
// attributes if the node has them. PrintObjectAttribute calls back into this method with a greater
// iDepth, so the dump descends into nested objects. iDepth indents only what the attribute
// printers write; the key and the info attributes are written here without tabs.
HRESULT KDNTraceUtil::PrintKdnAttributes(const CATBaseUnknown_var& spKdnNode, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnAttributes");
  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spKdnNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);

  CATUnicodeString usKey;
  HRESULT hr = spINodeAttributesOnKdnNode->GetKey(&usKey);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetKey");
  KDN_TRACE_LINE("Key:", usKey);

  CATListValCATUnicodeString AttrNames;
  hr = spINodeAttributesOnKdnNode->GetAllAttributeNames(&AttrNames);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetAllAttributeNames");
  // CATIA lists count from 1, so the loop runs up to and including Size(). The same index is
  // handed to the printer as the position shown in front of the attribute.
  for (int i = 1; i <= AttrNames.Size(); i++) {
    const CATUnicodeString& usAttrName = AttrNames[i];
    CATUnicodeString usDataType;
    hr = spINodeAttributesOnKdnNode->GetAttributeDataType(usAttrName, &usDataType);
    KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetAttributeDataType");

    if (usDataType == usSTRING) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetStringAttributePtr,
                              "spINodeAttributesOnKdnNode->GetStringAttributePtr", &PrintStringAttribute,
                              "PrintStringAttribute", i, iDepth);
    } else if (usDataType == usSIMPLE_LIST) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetSimpleListAttributePtr,
                              "spINodeAttributesOnKdnNode->GetSimpleListAttributePtr", &PrintSimpleListAttribute,
                              "PrintSimpleListAttribute", i, iDepth);
    } else if (usDataType == usNAME_VALUE_LIST) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName,
                              &KDNINodeAttributes::GetNameValueListAttributePtr,
                              "spINodeAttributesOnKdnNode->GetNameValueListAttributePtr", &PrintNameValueListAttribute,
                              "PrintNameValueListAttribute", i, iDepth);
    } else if (usDataType == usTABLE) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetTableAttributePtr,
                              "spINodeAttributesOnKdnNode->GetTableAttributePtr", &PrintTableAttribute,
                              "PrintTableAttribute", i, iDepth);
    } else if (usDataType == usOBJECT) {
      hr = PrintNodeAttribute(spINodeAttributesOnKdnNode, usAttrName, &KDNINodeAttributes::GetObjectAttributePtr,
                              "spINodeAttributesOnKdnNode->GetObjectAttributePtr", &PrintObjectAttribute,
                              "PrintObjectAttribute", i, iDepth);
    } else {
      // A data type without a branch above is an assertion failure, not a skipped line. A new kind
      // of attribute therefore needs its own branch here as well as a printer.
      KDN_CHECK_ASSERT(FALSE);
    }
    // One test serves all the branches above. The first attribute that fails ends the dump with
    // its own error code, so neither the later attributes nor the info attributes are written.
    if (FAILED(hr)) return hr;
  }

  // Only the outermost node gets a blank line before the heading. For an object nested at depth 1
  // or deeper the heading follows its attributes directly.
  if (iDepth == 0) KDN_TRACE_LINE("");
  KDN_TRACE_LINE("Info attributes:");

  // Building the handle from the node asks it for the other interface. A null result means that
  // the node has no info attributes, which is a normal case: the heading stays without entries and
  // the method succeeds.
  KDNIInfoNode_var spIInfoNode(spKdnNode);
  if (!spIInfoNode) KDN_RETURN_OK;

  CATListValCATUnicodeString InfoAttrNames;
  hr = spIInfoNode->GetAttrNames(&InfoAttrNames, 0);
  KDN_CHECK_HR(hr, "spIInfoNode->GetAttrNames");
  const int iCount = InfoAttrNames.Size();
  for (int j = 1; j <= iCount; j++) {
    // The outputs are declared inside the loop so that each name starts from -1, an empty string
    // and an empty list, and nothing from the previous attribute can show up in this line.
    int iKind = -1;
    CATUnicodeString usValue;
    CATListValCATUnicodeString Values;
    // The call both tests the name and fetches its data. Names it does not confirm are passed over
    // but still counted, so the numbering can have gaps: if the second of three names is refused,
    // the lines read 1/3 and 3/3.
    if (!spIInfoNode->AttrExists(InfoAttrNames[j], &iKind, &usValue, &Values)) continue;
    CATUnicodeString usValues;
    hr = KDNStringUtil::ConvertListToString(Values, "|", &usValues);
    KDN_CHECK_HR_TRACE(hr, "KDNStringUtil::ConvertListToString");
    KDN_TRACE_LINE("(", j, "/", iCount, "): '", InfoAttrNames[j], "': '", iKind, "' / '", usValue, "' / '", usValues,
                   "'");
  }
  KDN_RETURN_OK;
}

// Fetches both name and value before it writes anything, so the indentation and the text go out
// together as one complete line. The list and table printers work differently and write the head
// of their line first.
HRESULT KDNTraceUtil::PrintStringAttribute(const KDNStringAttr* pStringAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintStringAttribute");
  KDN_CHECK_ASSERT(pStringAttr != NULL);
  CATUnicodeString usName, usValue;
  HRESULT hr = pStringAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pStringAttr->GetName");
  hr = pStringAttr->GetValue(&usValue);
  KDN_CHECK_HR(hr, "pStringAttr->GetValue");

  PrintTabs(iDepth);
  KDN_TRACE_LINE(iPosition, ".: ", "STRING: name:", usName, " value:", usValue);
  KDN_RETURN_OK;
}

// Builds one line in pieces: indentation, position, name, then each value with a blank before it.
// Write adds no line end of its own here, so the last call has to supply it. An empty list still
// gives a complete line that stops after "values:".
HRESULT KDNTraceUtil::PrintSimpleListAttribute(const KDNSimpleListAttr* pSimpleListAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintSimpleListAttribute");
  KDN_CHECK_ASSERT(pSimpleListAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: SIMPLE_LIST: ");

  CATUnicodeString usName;
  HRESULT hr = pSimpleListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pSimpleListAttr->GetName");
  Write("name:", usName, " ");
  Write("values:");

  CATListValCATUnicodeString Values;
  hr = pSimpleListAttr->GetValues(&Values);
  KDN_CHECK_HR(hr, "pSimpleListAttr->GetValues");
  for (int i = 1; i <= Values.Size(); i++) Write(" ", Values[i]);
  Write("\n");
  KDN_RETURN_OK;
}

// Writes a head line with the name of the list and then one line for each pair. The list hands out
// only the names of the pairs, and each value is looked up by its name in a second call. An empty
// list leaves just the head line.
HRESULT KDNTraceUtil::PrintNameValueListAttribute(const KDNNameValueListAttr* pNameValueListAttr, int iPosition,
                                                  int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintNameValueListAttribute");
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: NAME_VALUE_LIST: ");

  CATUnicodeString usName;
  HRESULT hr = pNameValueListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetName");
  Write("name:", usName, "\n");

  CATListValCATUnicodeString NvNames;
  hr = pNameValueListAttr->GetNvNames(&NvNames);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvNames");
  for (int j = 1; j <= NvNames.Size(); j++) {
    CATUnicodeString usNvValue;
    hr = pNameValueListAttr->GetNvValue(NvNames[j], &usNvValue);
    KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvValue");
    // Pairs stand one level below their head line: with iDepth 1 the head is indented for level 1
    // and the pairs for level 2.
    PrintTabs(iDepth + 1);
    KDN_TRACE_LINE(j, ".: name:", NvNames[j], " value:", usNvValue);
  }
  KDN_RETURN_OK;
}

// Writes a head line and then the cells row by row, one trace line for each row. Both dimensions
// are read before the first row is written. With zero rows only the head line appears; with rows
// but zero columns each row shows just its number.
HRESULT KDNTraceUtil::PrintTableAttribute(KDNTableAttr* pTableAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintTableAttribute");
  KDN_CHECK_ASSERT(pTableAttr != NULL);
  PrintTabs(iDepth);
  Write(iPosition, ".: TABLE: ");

  CATUnicodeString usName;
  HRESULT hr = pTableAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pTableAttr->GetName");
  Write("name:", usName, "\n");

  int iRows = 0, iColumns = 0;
  hr = pTableAttr->GetNumberOfRows(&iRows);
  KDN_CHECK_HR(hr, "pTableAttr->GetNumberOfRows");
  hr = pTableAttr->GetNumberOfColumns(&iColumns);
  KDN_CHECK_HR(hr, "pTableAttr->GetNumberOfColumns");
  // Rows and columns count from 0, unlike the CATIA lists in the other printers, so both loops
  // stop before the count. The row numbers in the trace start at 0 as well.
  for (int iRow = 0; iRow < iRows; iRow++) {
    PrintTabs(iDepth + 1);
    Write(iRow, ".: ");
    for (int iColumn = 0; iColumn < iColumns; iColumn++) {
      CATUnicodeString usCell;
      // The column comes first and the row second. Both are int, so swapped arguments would
      // compile without complaint and read the table transposed. For 2 rows and 3 columns the
      // calls run (0,0), (1,0), (2,0), then (0,1), (1,1), (2,1).
      pTableAttr->GetValue(iColumn, iRow, &usCell);
      Write("   ", usCell);
    }
    Write("\n");
  }
  KDN_RETURN_OK;
}

// Writes only the head of the entry itself and leaves the content to PrintKdnAttributes, because
// the object held by the attribute is a node with attributes of its own. The two methods call each
// other, one depth level further down for each nested object.
HRESULT KDNTraceUtil::PrintObjectAttribute(const KDNObjectAttr* pObjectAttr, int iPosition, int iDepth)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintObjectAttribute");
  PrintTabs(iDepth);
  Write(iPosition, ".: OBJECT: ");
  KDN_CHECK_ASSERT(pObjectAttr != NULL);

  CATBaseUnknown_var spBaseUnknownOnObject = pObjectAttr->GetObjectW();
  KDN_CHECK_VAR(spBaseUnknownOnObject);
  // This handle is used for nothing but the test that the object carries attributes. It ties a
  // failure to the object attribute before PrintKdnAttributes asks for the same interface again.
  KDNINodeAttributes_var spINodeAttributesOnObject(spBaseUnknownOnObject);
  KDN_CHECK_VAR(spINodeAttributesOnObject);

  HRESULT hr = PrintKdnAttributes(spBaseUnknownOnObject, iDepth + 1);
  KDN_CHECK_HR(hr, "PrintKdnAttributes");
  KDN_RETURN_OK;
}

// Reads the name-value list "KdnInfo" straight by its name instead of walking through all
// attributes of the node. A null node is written as NULL_var and counts as success, whereas a node
// without the attribute interface is treated as an error. The output is not indented.
HRESULT KDNTraceUtil::PrintKdnInfoAttributes(const KDNIPdmNode_var& spIPdmNode)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintKdnInfoAttributes");
  if (!spIPdmNode) {
    KDN_TRACE_LINE("NULL_var");
    KDN_RETURN_OK;
  }

  KDNINodeAttributes_var spINodeAttributesOnKdnNode(spIPdmNode);
  KDN_CHECK_VAR(spINodeAttributesOnKdnNode);
  KDNNameValueListAttr* pNameValueListAttr = NULL;
  HRESULT hr = spINodeAttributesOnKdnNode->GetNameValueListAttributePtr("KdnInfo", &pNameValueListAttr);
  KDN_CHECK_HR(hr, "spINodeAttributesOnKdnNode->GetNameValueListAttributePtr");
  // A successful return code alone is not taken as proof that the list was delivered, since the
  // pointer is used directly below.
  KDN_CHECK_ASSERT(pNameValueListAttr != NULL);

  CATUnicodeString usName;
  hr = pNameValueListAttr->GetName(&usName);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetName");
  KDN_TRACE_LINE("name:", usName);

  CATListValCATUnicodeString NvNames;
  hr = pNameValueListAttr->GetNvNames(&NvNames);
  KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvNames");
  for (int i = 1; i <= NvNames.Size(); i++) {
    CATUnicodeString usNvValue;
    hr = pNameValueListAttr->GetNvValue(NvNames[i], &usNvValue);
    KDN_CHECK_HR(hr, "pNameValueListAttr->GetNvValue");
    KDN_TRACE_LINE(i, ".: name:", NvNames[i], " value:", usNvValue);
  }
  KDN_TRACE_LINE("");
  KDN_RETURN_OK;
}

// Writes the value or values that belong to each attribute name, pairing AttrNames[i] with
// Containers[i]. A container answers first whether it holds a single value and then whether it
// holds a set, and the matching getter is used. A container that is neither gives no line,
// although its number is used up.
HRESULT KDNTraceUtil::PrintAttributeValuesContainerList(const CATListValCATUnicodeString& AttrNames,
                                                        const CATListPtrKDNAttributeValuesContainer& Containers,
                                                        const CATUnicodeString& usCaption)
{
  KDN_DEBUG_SCOPE("KDNTraceUtil::PrintAttributeValuesContainerList");
  if (!usCaption.IsNull()) KDN_TRACE_LINE(usCaption);

  // The lists are parallel: a shorter container list would be read past its end.
  const int iCount = AttrNames.Size();
  // Surplus containers are accepted and ignored: with 3 names and 5 containers the loop writes the
  // first 3.
  KDN_CHECK_ASSERT(Containers.Size() >= iCount);
  for (int i = 1; i <= iCount; i++) {
    const KDNAttributeValuesContainer* pContainer = Containers[i];
    KDN_CHECK_ASSERT(pContainer != NULL);
    if (pContainer->IsSingleAttributeValue()) {
      CATUnicodeString usValue;
      HRESULT hr = pContainer->GetAttributeValue(&usValue);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValue");
      KDN_TRACE_LINE("Single string:'", AttrNames[i], "' (", i, "/", iCount, ") -> '", usValue, "'");
    } else if (pContainer->IsAttributeValueSet()) {
      CATListValCATUnicodeString Values;
      HRESULT hr = pContainer->GetAttributeValueSet(&Values);
      KDN_CHECK_HR(hr, "pContainer->GetAttributeValueSet");
      // Write is used in place of KDN_TRACE_LINE to leave the line open, because the values come
      // from PrintStringList.
      Write("String list:'", AttrNames[i], "' (", i, "/", iCount, ") -> ");
      PrintStringList(Values);
    }
  }
  KDN_RETURN_OK;
}
