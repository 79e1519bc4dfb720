// Information about the session's objects: information nodes, the
// multishape information of part items as trees of information nodes, and
// name-value information texts.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNStringUtil.h"

namespace {

// Product paths are far shallower; a deeper chain in a multishape text is
// refused instead of being walked recursively.
const int kInfoNodesMaxDepth = 1000;

}  // namespace

// Creates the component by its name, so the class behind it is not needed when this code is built,
// but it must be available at run time. The caller's handle is replaced only at the end. If any
// step fails it keeps what it held.
HRESULT KDNInfoUtil::CreateInfoNode(const CATUnicodeString& usKeyAttrName, KDNIInfoNode_var* pspIInfoNode) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CreateInfoNode");
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  CATBaseUnknown* pBaseUnknown = NULL;
  const HRESULT hr = ::CATInstantiateComponent("KDNInfoNode", IID_CATBaseUnknown, (void**)&pBaseUnknown);
  KDN_CHECK_HR(hr, "CATInstantiateComponent");
  KDN_CHECK_ASSERT(pBaseUnknown != NULL);
  // The handle takes a reference of its own before the raw pointer gives up the one it got from
  // the instantiation. In the other order the object could be destroyed before the handle holds
  // it.
  KDNIInfoNode_var spIInfoNode(pBaseUnknown);
  pBaseUnknown->Release();
  pBaseUnknown = NULL;
  // Null when the component does not offer KDNIInfoNode. The raw reference is already released by
  // now, so leaving here leaks nothing.
  KDN_CHECK_VAR(spIInfoNode);
  // Set before the node is handed out, so that the key name is in place when callers fill the node
  // or look up children by key.
  spIInfoNode->SetKeyAttrName(usKeyAttrName);
  *pspIInfoNode = spIInfoNode;
  KDN_RETURN_OK;
}

// Reads the multishape text of a part and turns it into a tree. If the caller's handle already
// holds a root, the paths are merged into that tree, so pass an empty handle to get only the
// information of this node.
HRESULT KDNInfoUtil::GetMultishapeInfoDataStructure(const KDNIPdmObjNode_var& spIPdmObjNode,
                                                    KDNIInfoNode_var* pspIInfoNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetMultishapeInfoDataStructure");
  const KDNIPdmNode_var spIPdmNode = spIPdmObjNode;
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(pspIInfoNodeOnRoot != NULL);
  CATUnicodeString usValue;
  HRESULT hr = spIPdmNode->GetKdnInfoAttr("KdnMultishapeInfo", &usValue, FALSE, NULL, TRUE);
  // Missing or empty: no multishape information, a plain failure. A
  // malformed value below is an error, which callers must not take for
  // missing information.
  if (FAILED(hr) || usValue.GetLengthInChar() == 0) KDN_RETURN_FAIL;
  hr = MultishapeStringToDataStructure(usValue, "IN", pspIInfoNodeOnRoot);
  KDN_CHECK_HR(hr, "KDNInfoUtil::MultishapeStringToDataStructure");
  KDN_RETURN_OK;
}

// The text is a list of paths separated by "|||", and a path is a list of nodes separated by "||".
// With A, B and C standing for node texts with different keys, "A||B|||A||C" gives a root with one
// child A, which has the children B and C: the first path is attached whole, and the second finds
// A and adds only C. Paths are added one by one, so a failure in a later path leaves the earlier
// ones in the caller's tree.
HRESULT KDNInfoUtil::MultishapeStringToDataStructure(const CATUnicodeString& usMultishapeString,
                                                     const CATUnicodeString& usKeyAttrName,
                                                     KDNIInfoNode_var* pspIInfoNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::MultishapeStringToDataStructure");
  KDN_CHECK_ASSERT(usMultishapeString != "");
  KDN_CHECK_ASSERT(pspIInfoNodeOnRoot != NULL);
  HRESULT hr = S_OK;
  // An existing root is kept and extended. Only an empty handle gets a new one.
  if (!*pspIInfoNodeOnRoot) {
    hr = CreateInfoNode(usKeyAttrName, pspIInfoNodeOnRoot);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CreateInfoNode");
  }
  CATListValCATUnicodeString Paths;
  // The longer separator has to be split first. "||" is also part of "|||", so splitting by nodes
  // first would cut through the borders between paths.
  hr = KDNStringUtil::ConvertStringToList(usMultishapeString, "|||", &Paths);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Paths.Size(); i++) {
    // A new handle for each path. Should a path yield no node, it stays null and the call that
    // adds the path refuses it, instead of adding the previous path once more.
    KDNIInfoNode_var spFirst;
    hr = StringToLinkedInfoNodeList(Paths[i], usKeyAttrName, &spFirst);
    KDN_CHECK_HR(hr, "KDNInfoUtil::StringToLinkedInfoNodeList");
    hr = MultishapeAddPathToDataStructure(spFirst, pspIInfoNodeOnRoot);
    KDN_CHECK_HR(hr, "KDNInfoUtil::MultishapeAddPathToDataStructure");
  }
  KDN_RETURN_OK;
}

// Builds a chain in which each node is the child of the one before, and returns the first. The
// caller's handle is set as soon as the first node is filled, so after a failure further on it can
// hold an incomplete chain. With no node in the text the handle stays as it was and the call
// succeeds.
HRESULT KDNInfoUtil::StringToLinkedInfoNodeList(const CATUnicodeString& usLinkedList,
                                                const CATUnicodeString& usKeyAttrName,
                                                KDNIInfoNode_var* pspIInfoNodeOnFirst) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::StringToLinkedInfoNodeList");
  KDN_CHECK_ASSERT(pspIInfoNodeOnFirst != NULL);
  CATListValCATUnicodeString NodeStrings;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usLinkedList, "||", &NodeStrings);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  // The merge goes one level deeper for each matching node of a chain, so this limit also bounds
  // its recursion. A chain of 1000 nodes passes and one of 1001 is refused before any node is
  // created.
  KDN_CHECK_ASSERT(NodeStrings.Size() <= kInfoNodesMaxDepth);
  KDNIInfoNode_var spPrevious;
  for (int i = 1; i <= NodeStrings.Size(); i++) {
    KDNIInfoNode_var spNode;
    hr = CreateInfoNode(usKeyAttrName, &spNode);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CreateInfoNode");
    hr = spNode->BuildFromString(NodeStrings[i]);
    KDN_CHECK_HR(hr, "spNode->BuildFromString");
    // The first node has no predecessor, as spPrevious is still null at this point. It becomes the
    // result, and the later ones are hung below the node made in the round before.
    if (i == 1) {
      *pspIInfoNodeOnFirst = spNode;
    } else {
      hr = spPrevious->SetChildNode(spNode, 1);
      KDN_CHECK_HR(hr, "spPrevious->SetChildNode");
    }
    spPrevious = spNode;
  }
  KDN_RETURN_OK;
}

// Adds one chain to the tree. The key of its first node is looked up among the direct children of
// the root only. If the key is new, the whole chain is attached there, and if it is known, the
// chain is merged into the existing child.
HRESULT KDNInfoUtil::MultishapeAddPathToDataStructure(const KDNIInfoNode_var& spIInfoNodeOnFirst,
                                                      KDNIInfoNode_var* pspIInfoNodeOnRoot) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::MultishapeAddPathToDataStructure");
  KDN_CHECK_ASSERT(pspIInfoNodeOnRoot != NULL);
  KDN_CHECK_VAR(spIInfoNodeOnFirst);
  HRESULT hr = S_OK;
  // Needed for callers that come with an empty handle. MultishapeStringToDataStructure has made
  // the root before it gets here, with the key name of its own caller instead of "IN".
  if (!*pspIInfoNodeOnRoot) {
    hr = CreateInfoNode("IN", pspIInfoNodeOnRoot);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CreateInfoNode");
  }
  CATUnicodeString usKey;
  hr = spIInfoNodeOnFirst->GetKeyAttrValue(&usKey, 0);
  KDN_CHECK_HR(hr, "spIInfoNodeOnFirst->GetKeyAttrValue");
  CATBoolean bExists = FALSE;
  KDNIInfoNode_var spExisting;
  hr = (*pspIInfoNodeOnRoot)->ChildNodeExists(usKey, &bExists, &spExisting);
  KDN_CHECK_HR(hr, "(*pspIInfoNodeOnRoot)->ChildNodeExists");
  if (!bExists) {
    KDN_TRACE_LINE("KDNInfoUtil::MultishapeAddPathToDataStructure -> an entry with the new key ('", usKey,
                   "') does not exist yet on the first level -> adding");
    // Attaching the first node is enough, because the rest of the chain already hangs below it.
    hr = (*pspIInfoNodeOnRoot)->SetChildNode(spIInfoNodeOnFirst, 1);
    KDN_CHECK_HR(hr, "(*pspIInfoNodeOnRoot)->SetChildNode");
    KDN_RETURN_OK;
  }
  KDN_TRACE_LINE("KDNInfoUtil::MultishapeAddPathToDataStructure -> an entry with the new key ('", usKey,
                 "') already exists on the first level -> merging");
  // "OP" names the attribute to be compared between matching nodes. A different value is only
  // traced and does not stop the merge.
  hr = MergeInfoNodeStructuresWithSameInstanceNames(spIInfoNodeOnFirst, &spExisting, "OP");
  KDN_CHECK_HR(hr, "KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames");
  KDN_RETURN_OK;
}

// Merges the children of spNew into *pspExisting, level by level and matched by key. Merging A
// with the children B (which has a child C) and D into an existing A with a child B descends into
// B, adds C there, and adds D under A. The attributes of a matching node are not carried over, so
// the values already in the tree win. A failure leaves the children added so far in place.
HRESULT KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames(const KDNIInfoNode_var& spNew,
                                                                 KDNIInfoNode_var* pspExisting,
                                                                 const CATUnicodeString& usCompareAttr, int iDepth) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames");
  KDN_CHECK_VAR(spNew);
  KDN_CHECK_ASSERT(pspExisting != NULL);
  KDN_CHECK_VAR(*pspExisting);
  // Stops the recursion for trees that did not come through the length check of
  // StringToLinkedInfoNodeList.
  KDN_CHECK_ASSERT(iDepth <= kInfoNodesMaxDepth);
  const KDNIInfoNode_var spExisting = *pspExisting;
  HRESULT hr = S_OK;
  // An empty attribute name switches the comparison off. Otherwise both nodes are asked for the
  // attribute, and a failed read ends the merge with an error.
  if (usCompareAttr.GetLengthInChar() > 0) {
    CATUnicodeString usExistingValue, usNewValue;
    hr = spExisting->GetAttr(usCompareAttr, &usExistingValue, 0);
    KDN_CHECK_HR(hr, "spExisting->GetAttr");
    hr = spNew->GetAttr(usCompareAttr, &usNewValue, 0);
    KDN_CHECK_HR(hr, "spNew->GetAttr");
    if (usExistingValue != usNewValue) {
      CATUnicodeString usExistingText, usNewText;
      hr = spExisting->ToString(&usExistingText, 1, "");
      KDN_CHECK_HR(hr, "spExisting->ToString");
      hr = spNew->ToString(&usNewText, 1, "");
      KDN_CHECK_HR(hr, "spNew->ToString");
      KDN_TRACE_LINE("KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames -> warning: '", usExistingValue,
                     "' != '", usNewValue, "'");
      KDN_TRACE_LINE(usExistingText);
      KDN_TRACE_LINE(usNewText);
    }
  }
  CATListValCATBaseUnknown_var Children;
  hr = spNew->GetChildNodes(&Children);
  KDN_CHECK_HR(hr, "spNew->GetChildNodes");
  for (int i = 1; i <= Children.Size(); i++) {
    // The list holds base handles, so each entry is asked for the info node interface. An entry
    // without it gives null and fails the merge.
    const KDNIInfoNode_var spChild = Children[i];
    KDN_CHECK_VAR(spChild);
    CATUnicodeString usKey;
    hr = spChild->GetKeyAttrValue(&usKey, 0);
    KDN_CHECK_HR(hr, "spChild->GetKeyAttrValue");
    CATBoolean bExists = FALSE;
    KDNIInfoNode_var spExistingChild;
    hr = spExisting->ChildNodeExists(usKey, &bExists, &spExistingChild);
    KDN_CHECK_HR(hr, "spExisting->ChildNodeExists");
    if (bExists) {
      KDN_TRACE_LINE("KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames -> next nodes: '", usKey,
                     "' exists, continue the merge.");
      hr = MergeInfoNodeStructuresWithSameInstanceNames(spChild, &spExistingChild, usCompareAttr, iDepth + 1);
      KDN_CHECK_HR(hr, "KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames");
    } else {
      KDN_TRACE_LINE("KDNInfoUtil::MergeInfoNodeStructuresWithSameInstanceNames -> next nodes: '", usKey,
                     "' does not exist, adding it.");
      // A child without a counterpart is attached together with everything below it, so there is
      // no need to descend into it.
      hr = spExisting->SetChildNode(spChild, 1);
      KDN_CHECK_HR(hr, "spExisting->SetChildNode");
    }
  }
  KDN_RETURN_OK;
}

// Splits a text such as "a=1;b=2" first at usSeparator1 (";") and then at usSeparator2 ("="),
// giving the entries a with 1 and b with 2. The table is emptied before the first entry is read. A
// malformed entry fails the call and leaves the entries before it in the table.
HRESULT KDNInfoUtil::NvInfoStringToHashtable(const CATUnicodeString& usNvString, const CATUnicodeString& usSeparator1,
                                             const CATUnicodeString& usSeparator2,
                                             CATHashTabKDNHashTableStringValue* pHashtable) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::NvInfoStringToHashtable");
  KDN_CHECK_ASSERT(usNvString != "");
  KDN_CHECK_ASSERT(usSeparator1 != "");
  KDN_CHECK_ASSERT(usSeparator2 != "");
  KDN_CHECK_ASSERT(pHashtable != NULL);
  HRESULT hr = KDNHashTableUtil::RemoveAll(pHashtable, TRUE);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  CATListValCATUnicodeString Entries;
  hr = KDNStringUtil::ConvertStringToList(usNvString, usSeparator1, &Entries);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  for (int i = 1; i <= Entries.Size(); i++) {
    CATListValCATUnicodeString NameAndValue;
    hr = KDNStringUtil::ConvertStringToList(Entries[i], usSeparator2, &NameAndValue);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    // Exactly one name and one value are accepted. A value that itself contains the second
    // separator, as in "a=1=2", gives three parts and is refused rather than cut short.
    KDN_CHECK_ASSERT(NameAndValue.Size() == 2);
    KDNHashTableStringValue* pValue = new KDNHashTableStringValue(NameAndValue[1], NameAndValue[2]);
    hr = KDNHashTableUtil::Insert(pValue, pHashtable, TRUE, FALSE);
    // After a failed insert the table does not hold the new object, so it is deleted here. This
    // has to come before the check, which leaves the function. After a successful insert the
    // object belongs to the table.
    if (FAILED(hr)) delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// Writes the nodes as one text joined with "||", the separator at which StringToLinkedInfoNodeList
// splits. The result is assigned at the very end, so a refused name or value leaves the caller's
// string unchanged.
HRESULT KDNInfoUtil::InfoNodeListToString(const CATListValCATBaseUnknown_var& Nodes, CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::InfoNodeListToString");
  KDN_CHECK_ASSERT(pusString != NULL);
  CATListValCATUnicodeString NodeStrings;
  for (int i = 1; i <= Nodes.Size(); i++) {
    const KDNIInfoNode_var spIInfoNode = Nodes[i];
    KDN_CHECK_VAR(spIInfoNode);
    // The text has no escape: a name or value holding a separator would be
    // read back as something else.
    CATListValCATUnicodeString Names;
    HRESULT hr = spIInfoNode->GetAttrNames(&Names, 1);
    KDN_CHECK_HR(hr, "spIInfoNode->GetAttrNames");
    for (int j = 1; j <= Names.Size(); j++) {
      CATUnicodeString usValue;
      hr = spIInfoNode->GetAttr(Names[j], &usValue, 0);
      KDN_CHECK_HR(hr, "spIInfoNode->GetAttr");
      const CATUnicodeString* const Texts[2] = {&Names[j], &usValue};
      for (const CATUnicodeString* pText : Texts) {
        // Testing for a single "|" also covers "||" and "|||", as both contain it. A value such as
        // "M|8" is therefore refused, and so is a name or value with "=" in it.
        for (const char* pcSeparator : {"|", "="}) {
          // The search gives a position counted from 0, so a separator at the very start is found
          // at 0. Testing for > 0 would let it through.
          if (pText->SearchSubString(pcSeparator) >= 0)
            KDN_RETURN_ERROR(KDNMessageUtil::ValueContainsSeparatorError(*pText, pcSeparator));
        }
      }
    }
    CATUnicodeString usNodeString;
    hr = spIInfoNode->ToString(&usNodeString, 0, "");
    KDN_CHECK_HR(hr, "spIInfoNode->ToString");
    NodeStrings.Append(usNodeString);
  }
  CATUnicodeString usJoined;
  const HRESULT hr = KDNStringUtil::ConvertListToString(NodeStrings, "||", &usJoined);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  *pusString = usJoined;
  KDN_RETURN_OK;
}
