// The generic operation context: the attribute store, the info text and the
// elapsed time of an action.

#include "KDNECtxOnCtx.h"

#include <new>

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNTraceUtil.h"

// Keeps named attributes for a KDNContext in six hash tables, split by value kind: strings, string
// sets, nodes, objects, object lists and object sets. A setter writes one table and the matching
// getter reads the same one, so a single name can hold values of several kinds side by side. The
// Val getters forget a failed lookup and answer with an empty value and a found flag. Construction
// and destruction also switch a global active flag, so the lifetime of the object has effects
// outside it.
CATImplementClass(KDNECtxOnCtx, DataExtension, CATBaseUnknown, KDNContext);
CATImplementBOA(KDNICtx, KDNECtxOnCtx);

namespace {

// The text of an information node for the trace ("NULL_var" for none).
CATUnicodeString CtxInfoNodeText(const KDNIInfoNode_var& spIInfoNode, const char* iLabel) {
  if (!spIInfoNode) return "NULL_var";
  CATUnicodeString usText;
  // The text serves a trace line, so a failing ToString is itself just traced and the caller gets
  // whatever usText holds at that point.
  const HRESULT hr = spIInfoNode->ToString(&usText, FALSE, iLabel);
  KDN_CHECK_HR_TRACE(hr, "spIInfoNode->ToString");
  return usText;
}

// The two overloads are picked by entry type and let the printing template below copy either kind
// of entry. The copy is a separate heap object that belongs to the caller until a table takes it.
// A further entry type needs an overload of its own.
KDNHashTableCatBaseUnknownValue* CtxCopyOf(const KDNHashTableCatBaseUnknownValue& Value) {
  return new KDNHashTableCatBaseUnknownValue(Value.GetKey(), Value.GetValue());
}

KDNHashTableCatBaseUnknownListValue* CtxCopyOf(const KDNHashTableCatBaseUnknownListValue& Value) {
  return new KDNHashTableCatBaseUnknownListValue(Value.GetKey(), Value.GetValues());
}

// The entries of a table whose keys begin with the prefix (all of them for
// an empty prefix), printed from a copy in a table of the same kind.
template <class HtT, class ValueT>
void CtxPrintEntriesWithPrefix(const HtT& Ht, const CATUnicodeString& usKeyPrefix, unsigned char bMultiLine) {
  // The filtering is done here, before the printer sees anything. Copies are inserted instead of
  // the entries of Ht, so emptying Shown at the end leaves the context's own entries alone.
  HtT Shown(ValueT::Hash, ValueT::Compare, KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM));
  int iPosition = 0;
  // Next moves iPosition on by itself, so the loop must start it at 0 and not change it. A null
  // pointer ends the walk.
  while (ValueT* pValue = Ht.Next(iPosition)) {
    const CATUnicodeString& usKey = pValue->GetKey();
    // The search gives the position of the first match, and only position 0 means that the key
    // begins with the prefix. With the prefix "ab", the key "abc" gives 0 and is shown, "xab"
    // gives 1 and is skipped, and a key without "ab" gives a negative position and is skipped too.
    if (!usKeyPrefix.IsNull() && usKey.SearchSubString(usKeyPrefix, 0, CATUnicodeString::CATSearchModeForward) != 0)
      continue;
    ValueT* pCopied = CtxCopyOf(*pValue);
    // A copy that the temporary table refuses still belongs to this function and would leak
    // without the delete. It is then missing from the printout.
    if (FAILED(KDNHashTableUtil::Insert(pCopied, &Shown, 1, 0))) delete pCopied;
  }
  // Printing is a diagnostic, so an error left by a refused copy is cleared here and does not
  // reach the code that runs after it.
  CATError::CATCleanLastError();
  KDNTraceUtil::PrintHashTable(Shown, bMultiLine, 1, "");
  KDNHashTableUtil::RemoveAll(&Shown, 1);
}

}  // namespace

// Each table gets the hash and compare functions of its own entry class, so a table must hold
// entries of that class and no other. The debug object starts as null and is allocated in the
// body.
KDNECtxOnCtx::KDNECtxOnCtx()
    : m_StringAttrHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                     KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_NvSetAttrHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_NodeAttrHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                   KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_AttrCATBaseUnknownHt(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_AttrCATListCATBaseUnknownHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                    KDNHashTableCatBaseUnknownListValue::Compare,
                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_AttrCATBaseUnknownNvSetHt(KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                  KDNHashTableCatBaseUnknownNvSetValue::Compare,
                                  KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)),
      m_bDestructorChecksActive(FALSE),
      m_pDebugObj(nullptr) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::KDNECtxOnCtx");
  // The context's own scope: its end line is the context's lifetime.
  m_pDebugObj = new (std::nothrow) KDNDebugUtil("KDNECtxOnCtx::KDNECtxOnCtx", __LINE__, 1);
  // Running without the debug object is allowed. The allocation does not throw, and both the
  // destructor and LogElapsedTimeSinceCreation test the pointer before they use it.
  if (m_pDebugObj)
    KDN_TRACE("m_pDebugObj(", static_cast<const void*>(m_pDebugObj), ")");
  else
    KDN_TRACE("m_pDebugObj == NULL !");
  NewContextId();
}

// The cleanup runs inside the try because an exception that leaves a destructor ends the program.
// The call to DisableCachingForContext stands after the catch, so the active flag is reset even
// when the cleanup was cut short.
KDNECtxOnCtx::~KDNECtxOnCtx() {
  try {
    KDN_DEBUG_SCOPE("KDNECtxOnCtx::~KDNECtxOnCtx");
    if (m_bDestructorChecksActive) KDN_TRACE("'", m_usInfo, "': m_bDestructorChecksActive is TRUE");
    // The tables hold pointers to entries allocated on the heap, so they are emptied explicitly
    // before the table members themselves are destroyed.
    KDNHashTableUtil::RemoveAll(&m_StringAttrHt, 1);
    KDNHashTableUtil::RemoveAll(&m_NvSetAttrHt, 1);
    KDNHashTableUtil::RemoveAll(&m_NodeAttrHt, 1);
    KDNHashTableUtil::RemoveAll(&m_AttrCATBaseUnknownHt, 1);
    KDNHashTableUtil::RemoveAll(&m_AttrCATListCATBaseUnknownHt, 1);
    KDNHashTableUtil::RemoveAll(&m_AttrCATBaseUnknownNvSetHt, 1);
    // The debug object goes after the tables, so the lifetime it reports includes their cleanup.
    if (m_pDebugObj) {
      KDN_TRACE("deleting m_pDebugObj(", static_cast<const void*>(m_pDebugObj), ")");
      delete m_pDebugObj;
      m_pDebugObj = nullptr;
    }
  } catch (...) {
    // A destructor reports nothing further: the context is gone either way.
  }
  DisableCachingForContext();
}

// ---- writing ----

HRESULT KDNECtxOnCtx::SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetAttr");
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> '", usAttrValue, "' (", static_cast<const void*>(this),
            ")");
  // The string goes to the string table alone. An object or a list stored under the same name is a
  // separate attribute and stays as it is.
  const HRESULT hr = KDNHtUtil::SetValue(usAttrName, usAttrValue, &m_StringAttrHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNECtxOnCtx::SetAttr(const CATUnicodeString& usAttrName, const CATBaseUnknown_var& spAttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetAttr");
  KDN_TRACE("'", usAttrName, "' -> 'CATBaseUnknown' (", static_cast<const void*>(this), ")");
  const HRESULT hr = KDNHtUtil::SetValue(usAttrName, spAttrValue, &m_AttrCATBaseUnknownHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// This setter does by hand what the others leave to KDNHtUtil::SetValue: it removes the old entry
// of the name and then inserts a new one. The removal comes first so that a second call with the
// same name does not meet the old entry.
HRESULT KDNECtxOnCtx::SetAttr(const CATUnicodeString& usAttrName, const CATListValCATBaseUnknown_var& AttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetAttr");
  KDN_TRACE("'", usAttrName, "' -> 'CATBaseUnknown' (", static_cast<const void*>(this), ")");
  HRESULT hr = KDNHashTableUtil::Remove(usAttrName, &m_AttrCATListCATBaseUnknownHt, 1, 0);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Remove");
  KDNHashTableCatBaseUnknownListValue* pValue = new KDNHashTableCatBaseUnknownListValue(usAttrName, AttrValue);
  hr = KDNHashTableUtil::Insert(pValue, &m_AttrCATListCATBaseUnknownHt, 1, 0);
  // Until the insert succeeds the entry belongs to this method, so it is deleted before the error
  // is passed on. The old list has been removed by then, so the name is left without one.
  if (FAILED(hr)) {
    delete pValue;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// This is a store with two levels: usAttrName picks the set and usNvKey the object inside it. For
// example, "Parts"/"A" and "Parts"/"B" place two objects in the set "Parts", and GetNvSetData can
// return them together.
HRESULT KDNECtxOnCtx::SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                              const CATBaseUnknown_var& spBaseUnknownOnNvSetValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetAttr");
  KDN_TRACE("'", usAttrName, "'/'", usNvKey, "' -> 'NvSet of CATBaseUnknown' (", static_cast<const void*>(this), ")");
  const HRESULT hr = KDNHtUtil::SetValue(usAttrName, usNvKey, spBaseUnknownOnNvSetValue, &m_AttrCATBaseUnknownNvSetHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// The string counterpart of the object sets, held in a separate table. The set name and the key
// must not be empty, and GetNvAttr asks for the same. The value has no such check and may be
// empty.
HRESULT KDNECtxOnCtx::SetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                                const CATUnicodeString& usNvValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetNvAttr");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(usNvKey != "");
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "'/'", usNvKey, "' -> '", usNvValue, "' (",
            static_cast<const void*>(this), ")");
  const HRESULT hr = KDNHtUtil::SetValue(usAttrName, usNvKey, usNvValue, &m_NvSetAttrHt);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

HRESULT KDNECtxOnCtx::SetNodeAttr(const CATUnicodeString& usAttrName, const KDNIInfoNode_var& spIInfoNode) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetNodeAttr");
  // Building the node text calls ToString on the node, so it is done only while the trace is on.
  if (KDNDebugUtil::IsTraceOn())
    KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> '",
              CtxInfoNodeText(spIInfoNode, "KDNECtxOnCtx::SetNodeAttr"), "' (", static_cast<const void*>(this), ")");
  // The node is stored as a CATBaseUnknown handle, which lets the node table use the same entry
  // class as the object table. The tables stay separate, so GetAttr does not find a value stored
  // here.
  const HRESULT hr = KDNHtUtil::SetValue(usAttrName, CATBaseUnknown_var(spIInfoNode), &m_NodeAttrHt, 1);
  KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  KDN_RETURN_OK;
}

// ---- reading ----

HRESULT KDNECtxOnCtx::GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetAttr");
  KDN_CHECK_ASSERT(pusAttrValue != NULL);
  *pusAttrValue = "";
  const HRESULT hr = KDNHtUtil::GetValue(m_StringAttrHt, usAttrName, pusAttrValue);
  // A missing string is reported as an error, in contrast to the object overload below. The name
  // is traced ahead of the check so that the trace shows which attribute had no value.
  if (FAILED(hr)) KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> no value (", static_cast<const void*>(this), ")");
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> '", *pusAttrValue, "' (", static_cast<const void*>(this),
            ")");
  KDN_RETURN_OK;
}

// A miss is not an error here, so callers must test the handle and not the result code. An
// attribute that was stored with a null handle looks the same as one that was not stored.
HRESULT KDNECtxOnCtx::GetAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pAttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetAttr");
  KDN_CHECK_ASSERT(pAttrValue != NULL);
  *pAttrValue = NULL_var;
  const HRESULT hr = KDNHtUtil::GetValue(m_AttrCATBaseUnknownHt, usAttrName, pAttrValue);
  if (FAILED(hr)) {
    // A missing object is an answer: the handle stays null.
    KDNErrorUtil::ForgetError(hr);
    *pAttrValue = NULL_var;
    KDN_TRACE("'", usAttrName, "' -> no value (", static_cast<const void*>(this), ")");
  } else {
    KDN_TRACE("'", usAttrName, "' -> 'CATBaseUnknown' (", static_cast<const void*>(this), ")");
  }
  KDN_RETURN_OK;
}

// The caller's list is emptied before the lookup and again after a failed one, so it holds neither
// earlier items nor a partial result when the error is reported.
HRESULT KDNECtxOnCtx::GetAttr(const CATUnicodeString& usAttrName, CATListValCATBaseUnknown_var* pAttrValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetAttr");
  KDN_CHECK_ASSERT(pAttrValue != NULL);
  pAttrValue->RemoveAll();
  const HRESULT hr = KDNHtUtil::GetValues(m_AttrCATListCATBaseUnknownHt, usAttrName, pAttrValue);
  if (FAILED(hr)) pAttrValue->RemoveAll();
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValues");
  KDN_TRACE("'", usAttrName, "' -> 'CATBaseUnknown' (", static_cast<const void*>(this), ")");
  KDN_RETURN_OK;
}

HRESULT KDNECtxOnCtx::GetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                              CATBaseUnknown_var* pspBaseUnknownOnNvSetValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetAttr");
  KDN_CHECK_ASSERT(pspBaseUnknownOnNvSetValue != NULL);
  *pspBaseUnknownOnNvSetValue = NULL_var;
  const HRESULT hr = KDNHtUtil::GetValue(m_AttrCATBaseUnknownNvSetHt, usAttrName, usNvKey, pspBaseUnknownOnNvSetValue);
  // The failure is reported here, unlike in the object overload without a set key, and the handle
  // is null along with it.
  if (FAILED(hr)) *pspBaseUnknownOnNvSetValue = NULL_var;
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_TRACE("'", usAttrName, "'/'", usNvKey, "' -> 'NvSet of CATBaseUnknown' (", static_cast<const void*>(this), ")");
  KDN_RETURN_OK;
}

// Serves callers that want a value without error handling. An empty result can be a stored empty
// string or a miss, and pbFound tells the two apart. It may be null when the difference does not
// matter.
CATUnicodeString KDNECtxOnCtx::GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetAttrVal");
  if (pbFound) *pbFound = FALSE;
  CATUnicodeString usValue;
  // An empty name counts as not found and is answered without a lookup.
  if (usAttrName == "") return usValue;
  const HRESULT hr = KDNHtUtil::GetValue(m_StringAttrHt, usAttrName, &usValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> no value (", static_cast<const void*>(this), ")");
    return CATUnicodeString();
  }
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> '", usValue, "' (", static_cast<const void*>(this), ")");
  if (pbFound) *pbFound = TRUE;
  return usValue;
}

HRESULT KDNECtxOnCtx::GetNvAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                                CATUnicodeString* pusNvValue) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetNvAttr");
  // Both names are traced before the checks, so a call with an empty one can be recognised by the
  // other.
  if (usAttrName == "" || usNvKey == "") KDN_TRACE("usAttrName:'", usAttrName, "', usNvKey:'", usNvKey, "'");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(usNvKey != "");
  KDN_CHECK_ASSERT(pusNvValue != NULL);
  *pusNvValue = "";
  const HRESULT hr = KDNHtUtil::GetValue(m_NvSetAttrHt, usAttrName, usNvKey, pusNvValue);
  if (FAILED(hr)) *pusNvValue = "";
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "'/'", usNvKey, "' -> '", *pusNvValue, "' (",
            static_cast<const void*>(this), ")");
  KDN_RETURN_OK;
}

// Follows GetAttrVal for the string sets. An empty set name or key is answered as not found,
// whereas GetNvAttr puts both through a check.
CATUnicodeString KDNECtxOnCtx::GetNvAttrVal(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                                            CATBoolean* pbFound) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetNvAttrVal");
  if (pbFound) *pbFound = FALSE;
  CATUnicodeString usValue;
  if (usAttrName == "" || usNvKey == "") return usValue;
  const HRESULT hr = KDNHtUtil::GetValue(m_NvSetAttrHt, usAttrName, usNvKey, &usValue);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "'/'", usNvKey, "' -> no value (",
              static_cast<const void*>(this), ")");
    return CATUnicodeString();
  }
  KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "'/'", usNvKey, "' -> '", usValue, "' (",
            static_cast<const void*>(this), ")");
  if (pbFound) *pbFound = TRUE;
  return usValue;
}

// Reads the object sets written by the SetAttr overload with a set key, not the string sets of
// SetNvAttr. The values are optional: with a null pNvValues the caller asks for the names alone.
HRESULT KDNECtxOnCtx::GetNvSetData(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pNvNames,
                                   CATListValCATBaseUnknown_var* pNvValues) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetNvSetData");
  KDN_CHECK_ASSERT(usAttrName != "");
  KDN_CHECK_ASSERT(pNvNames != NULL);
  const HRESULT hr = KDNHtUtil::GetNvSetData(m_AttrCATBaseUnknownNvSetHt, usAttrName, pNvNames, pNvValues);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetNvSetData");
  // Names and values belong together by position, so lists of different length could not be
  // paired.
  if (pNvValues) KDN_CHECK_ASSERT(pNvNames->Size() == pNvValues->Size());
  KDN_RETURN_OK;
}

HRESULT KDNECtxOnCtx::GetNodeAttr(const CATUnicodeString& usAttrName, CATBaseUnknown_var* pspIInfoNode) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetNodeAttr");
  const HRESULT hr = KDNHtUtil::GetValue(m_NodeAttrHt, usAttrName, pspIInfoNode);
  KDN_CHECK_HR(hr, "KDNHtUtil::GetValue");
  if (KDNDebugUtil::IsTraceOn() && *pspIInfoNode != NULL_var)
    KDN_TRACE("context: '", m_usInfo, "': '", usAttrName, "' -> '",
              CtxInfoNodeText(KDNIInfoNode_var(*pspIInfoNode), "KDNECtxOnCtx::GetNodeAttr"), "' (",
              static_cast<const void*>(this), ")");
  KDN_RETURN_OK;
}

KDNIInfoNode_var KDNECtxOnCtx::GetNodeAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::GetNodeAttrVal");
  if (pbFound) *pbFound = FALSE;
  CATBaseUnknown_var spNode;
  const HRESULT hr = GetNodeAttr(usAttrName, &spNode);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return NULL_var;
  }
  // A node stored as null is treated like a missing one, so TRUE in pbFound means that a handle
  // other than null was stored.
  if (spNode == NULL_var) return NULL_var;
  if (pbFound) *pbFound = TRUE;
  return KDNIInfoNode_var(spNode);
}

// ---- identity, lifetime and diagnostics ----

void KDNECtxOnCtx::NewContextId() {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::NewContextId");
  // The global flag is the whole effect. No identifier is created or kept in the object.
  KDNGlobVarsUtil::SetContextIsActive(TRUE);
}

// The flag then stays off until NewContextId runs again, for instance in the next constructor,
// even if an older context is still alive.
void KDNECtxOnCtx::DisableCachingForContext() {
  // The end of any context ends the caching generation.
  KDNGlobVarsUtil::SetContextIsActive(FALSE);
}

void KDNECtxOnCtx::SetDestructorCheckActivation(CATBoolean bActive) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetDestructorCheckActivation");
  m_bDestructorChecksActive = bActive;
  if (bActive) KDN_TRACE("'", m_usInfo, "': m_bDestructorChecksActive set to TRUE");
}

HRESULT KDNECtxOnCtx::SetInfo(const CATUnicodeString& usInfo, int iNumber) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::SetInfo");
  CATUnicodeString usNumber;
  const int RetVal = usNumber.BuildFromNum(iNumber, "%d");
  KDN_CHECK_ASSERT(RetVal != 0);
  // The number is joined to the text with a dash, so "Load" and 3 give "Load-3". The result is
  // what ToString returns, and it names the context in many of the trace lines.
  m_usInfo = usInfo + "-" + usNumber;
  KDN_TRACE("'", usInfo, "'/'", usNumber, "' -> '", m_usInfo, "'");
  KDN_RETURN_OK;
}

CATUnicodeString KDNECtxOnCtx::ToString() { return m_usInfo; }

// The time counts from the construction of the debug object, which the constructor makes. Without
// that object, or with the debug status off, nothing is logged.
void KDNECtxOnCtx::LogElapsedTimeSinceCreation(const CATUnicodeString& usLabel) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::LogElapsedTimeSinceCreation");
  if (m_pDebugObj && KDNDebugUtil::GetDebugStatus()) m_pDebugObj->LogElapsedTime(usLabel, 1, nullptr);
}

void KDNECtxOnCtx::PrintAttrs(const CATUnicodeString& usKeyPrefix, const CATUnicodeString& usHeading) {
  KDN_DEBUG_SCOPE("KDNECtxOnCtx::PrintAttrs");
  if (!KDNDebugUtil::IsTraceOn()) return;
  CATUnicodeString usShownHeading = usHeading;
  // A prefix without a heading gets a default one, so "Load" gives "'Load' prefix:".
  if (usKeyPrefix != "" && usShownHeading == "") usShownHeading = "'" + usKeyPrefix + "' prefix:";
  // This is worked out after the default heading, so a prefix alone also switches the multi-line
  // form off. That form is used when both the prefix and the heading are empty.
  const unsigned char bMultiLine = usShownHeading == "" ? 1 : 0;
  if (usShownHeading != "") KDNDebugUtil::Stream() << usShownHeading.ConvertToChar() << ' ';
  if (m_StringAttrHt.Size() > 0) {
    KDNDebugUtil::WriteLine("m_StringAttrHt:");
    KDNTraceUtil::PrintHashTable(m_StringAttrHt, bMultiLine, 1, usKeyPrefix, 0);
    KDNDebugUtil::WriteLine("");
  }
  if (m_NvSetAttrHt.Size() > 0) {
    KDNDebugUtil::WriteLine("m_NvSetAttrHt:");
    KDNTraceUtil::PrintHashTable(m_NvSetAttrHt, usKeyPrefix);
  }
  // The object and object-list tables show only the keys with the prefix.
  if (m_AttrCATBaseUnknownHt.Size() > 0) {
    KDNDebugUtil::WriteLine("m_AttrCATBaseUnknownHt:");
    // The template arguments are spelled out because the entry type does not appear in the
    // parameter list and cannot be deduced.
    CtxPrintEntriesWithPrefix<CATHashTabKDNHashTableCatBaseUnknownValue, KDNHashTableCatBaseUnknownValue>(
        m_AttrCATBaseUnknownHt, usKeyPrefix, bMultiLine);
  }
  if (m_AttrCATListCATBaseUnknownHt.Size() > 0) {
    KDNDebugUtil::WriteLine("m_AttrCATListCATBaseUnknownHt:");
    CtxPrintEntriesWithPrefix<CATHashTabKDNHashTableCatBaseUnknownListValue, KDNHashTableCatBaseUnknownListValue>(
        m_AttrCATListCATBaseUnknownHt, usKeyPrefix, bMultiLine);
  }
  if (m_AttrCATBaseUnknownNvSetHt.Size() > 0) {
    KDNDebugUtil::WriteLine("m_AttrCATBaseUnknownNvSetHt:");
    KDNTraceUtil::PrintHashTable(m_AttrCATBaseUnknownNvSetHt, bMultiLine, 1, "");
  }
}
