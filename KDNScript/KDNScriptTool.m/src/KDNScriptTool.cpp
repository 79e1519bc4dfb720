// The script tool, the factories of the four late types and their automation
// gates.

#include "KDNScriptTool.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNEScriptApiOnScriptTool.h"
#include "KDNEScriptObjNodeOnObjNode.h"
#include "KDNEScriptQueryObjOnQueryObj.h"
#include "KDNEScriptRelNodeOnRelNode.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAScriptApi.h"
#include "KDNIAScriptObjNode.h"
#include "KDNIAScriptQueryObj.h"
#include "KDNIAScriptRelNode.h"

// Makes the script objects available to CATIA automation. For each of the four types one extension
// creates an instance through ScriptCreate, and another hands out its automation interface through
// ScriptGate. Creation does not look at the login state; the gate does, so an object made without
// a session exists but yields no interface to the macro. The extensions hold no state of their own
// here.
CATImplementClass(KDNScriptTool, Implementation, CATBaseUnknown, CATNull);

// For the script tool, creation and gate extend the same type, because KDNScriptTool is both the
// name asked for and the class that is built.
CATImplementClass(KDNECreateInstanceOnScriptTool, CodeExtension, CATBaseUnknown, KDNScriptTool);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnScriptTool);
CATImplementClass(KDNEVBExtensionOnScriptTool, CodeExtension, CATBaseUnknown, KDNScriptTool);
CATImplementBOA(CATIVBExtension, KDNEVBExtensionOnScriptTool);

// Creation hangs on the late type KDNScriptObjNode, but the gate hangs on
// KDNEScriptObjNodeOnObjNode, the class of the object actually built. A gate tied to the late type
// would not be found on that object. The query and relation types follow the same split.
CATImplementClass(KDNECreateInstanceOnScriptObjNode, CodeExtension, CATBaseUnknown, KDNScriptObjNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnScriptObjNode);
CATImplementClass(KDNEVBExtensionOnScriptObjNode, CodeExtension, CATBaseUnknown, KDNEScriptObjNodeOnObjNode);
CATImplementBOA(CATIVBExtension, KDNEVBExtensionOnScriptObjNode);

CATImplementClass(KDNECreateInstanceOnScriptQueryObj, CodeExtension, CATBaseUnknown, KDNScriptQueryObj);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnScriptQueryObj);
CATImplementClass(KDNEVBExtensionOnScriptQueryObj, CodeExtension, CATBaseUnknown, KDNEScriptQueryObjOnQueryObj);
CATImplementBOA(CATIVBExtension, KDNEVBExtensionOnScriptQueryObj);

CATImplementClass(KDNECreateInstanceOnScriptRelNode, CodeExtension, CATBaseUnknown, KDNScriptRelNode);
CATImplementBOA(CATICreateInstance, KDNECreateInstanceOnScriptRelNode);
CATImplementClass(KDNEVBExtensionOnScriptRelNode, CodeExtension, CATBaseUnknown, KDNEScriptRelNodeOnRelNode);
CATImplementBOA(CATIVBExtension, KDNEVBExtensionOnScriptRelNode);

namespace {

// The gate: the automation interface of the extended object, only while a
// PDM session is logged in. Silent: no message, no error object.
template <class T>
HRESULT ScriptGate(CATBaseUnknown* pExtended, const IID& iid, CATBaseDispatch** oInterface) {
  // Checked first because the next statement writes through the pointer. After that the output is
  // null on each failing path, so the caller never sees an old value.
  if (!oInterface) return E_FAIL;
  *oInterface = nullptr;
  // The login is tested at each request for the interface. A pointer handed out earlier is not
  // taken back here when the session ends.
  if (!KDNGlobVarsUtil::GetLoginOk()) return E_FAIL;
  if (!pExtended) return E_FAIL;
  T* pInterface = nullptr;
  // QueryInterface adds a reference, which passes to the caller with the pointer.
  if (FAILED(pExtended->QueryInterface(iid, reinterpret_cast<void**>(&pInterface))) || !pInterface) return E_FAIL;
  *oInterface = pInterface;
  return S_OK;
}

// Builds a T with its default constructor and passes its first reference to the caller. On failure
// *oppv is not written, so callers must go by the HRESULT.
template <class T>
HRESULT ScriptCreate(void** oppv) {
  if (!oppv) return E_FAIL;
  // The nothrow form gives null when memory runs out, which becomes E_OUTOFMEMORY instead of an
  // exception crossing into CATIA. An exception thrown by the constructor itself would still pass
  // through.
  T* pNew = new (std::nothrow) T();
  if (!pNew) return E_OUTOFMEMORY;
  *oppv = static_cast<CATBaseUnknown*>(pNew);
  return S_OK;
}

}  // namespace

// Only traces, as do the constructors and destructors of the creation extensions below.
KDNScriptTool::KDNScriptTool() {
  KDN_DEBUG_SCOPE("KDNScriptTool::KDNScriptTool");
  KDN_TRACE_LINE("KDNScriptTool::KDNScriptTool -> ");
}
KDNScriptTool::~KDNScriptTool() {
  KDN_DEBUG_SCOPE("KDNScriptTool::~KDNScriptTool");
  KDN_TRACE_LINE("KDNScriptTool::~KDNScriptTool -> ");
}

KDNECreateInstanceOnScriptTool::KDNECreateInstanceOnScriptTool() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptTool::KDNECreateInstanceOnScriptTool");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptTool::KDNECreateInstanceOnScriptTool -> ");
}
KDNECreateInstanceOnScriptTool::~KDNECreateInstanceOnScriptTool() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptTool::~KDNECreateInstanceOnScriptTool");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptTool::~KDNECreateInstanceOnScriptTool -> ");
}
// The void pointer written by ScriptCreate is the CATBaseUnknown address of the object, so it must
// be read back as that type; a T pointer may have a different address.
HRESULT KDNECreateInstanceOnScriptTool::CreateInstance(void** oppv) { return ScriptCreate<KDNScriptTool>(oppv); }

KDNECreateInstanceOnScriptObjNode::KDNECreateInstanceOnScriptObjNode() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptObjNode::KDNECreateInstanceOnScriptObjNode");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptObjNode::KDNECreateInstanceOnScriptObjNode -> ");
}
KDNECreateInstanceOnScriptObjNode::~KDNECreateInstanceOnScriptObjNode() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptObjNode::~KDNECreateInstanceOnScriptObjNode");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptObjNode::~KDNECreateInstanceOnScriptObjNode -> ");
}
// The node is built without a PDM object, and has to be bound to one before it stands for anything
// in the graph.
HRESULT KDNECreateInstanceOnScriptObjNode::CreateInstance(void** oppv) {
  return ScriptCreate<KDNEScriptObjNodeOnObjNode>(oppv);
}

KDNECreateInstanceOnScriptQueryObj::KDNECreateInstanceOnScriptQueryObj() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptQueryObj::KDNECreateInstanceOnScriptQueryObj");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptQueryObj::KDNECreateInstanceOnScriptQueryObj -> ");
}
KDNECreateInstanceOnScriptQueryObj::~KDNECreateInstanceOnScriptQueryObj() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptQueryObj::~KDNECreateInstanceOnScriptQueryObj");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptQueryObj::~KDNECreateInstanceOnScriptQueryObj -> ");
}
// The new query has neither type nor conditions, so Execute is refused until SetType and
// AddAttribute have been called.
HRESULT KDNECreateInstanceOnScriptQueryObj::CreateInstance(void** oppv) {
  return ScriptCreate<KDNEScriptQueryObjOnQueryObj>(oppv);
}

KDNECreateInstanceOnScriptRelNode::KDNECreateInstanceOnScriptRelNode() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptRelNode::KDNECreateInstanceOnScriptRelNode");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptRelNode::KDNECreateInstanceOnScriptRelNode -> ");
}
KDNECreateInstanceOnScriptRelNode::~KDNECreateInstanceOnScriptRelNode() {
  KDN_DEBUG_SCOPE("KDNECreateInstanceOnScriptRelNode::~KDNECreateInstanceOnScriptRelNode");
  KDN_TRACE_LINE("KDNECreateInstanceOnScriptRelNode::~KDNECreateInstanceOnScriptRelNode -> ");
}
// The relation node starts unbound, and its methods fail until SetPdmRelNode gives it a relation.
HRESULT KDNECreateInstanceOnScriptRelNode::CreateInstance(void** oppv) {
  return ScriptCreate<KDNEScriptRelNodeOnRelNode>(oppv);
}

// GetImpl supplies the object this extension is attached to, and the gate asks that object for the
// interface. iReserved is not used.
HRESULT KDNEVBExtensionOnScriptTool::GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) {
  return ScriptGate<KDNIAScriptApi>(GetImpl(), IID_KDNIAScriptApi, oInterface);
}
// The interface and its IID must name the same type, since the gate casts the result of
// QueryInterface to the template argument without a further check. The gate does not test whether
// the node is bound, so a macro can obtain an empty one and pass it in to be filled.
HRESULT KDNEVBExtensionOnScriptObjNode::GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) {
  return ScriptGate<KDNIAScriptObjNode>(GetImpl(), IID_KDNIAScriptObjNode, oInterface);
}
// Only the request for the interface is gated; Execute has no login test of its own in this class.
HRESULT KDNEVBExtensionOnScriptQueryObj::GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) {
  return ScriptGate<KDNIAScriptQueryObj>(GetImpl(), IID_KDNIAScriptQueryObj, oInterface);
}
// Fails with a plain E_FAIL when nobody is logged in, the same code as for a missing interface, so
// the caller cannot tell the two apart.
HRESULT KDNEVBExtensionOnScriptRelNode::GetDispatchInterface(void* iReserved, CATBaseDispatch** oInterface) {
  return ScriptGate<KDNIAScriptRelNode>(GetImpl(), IID_KDNIAScriptRelNode, oInterface);
}
