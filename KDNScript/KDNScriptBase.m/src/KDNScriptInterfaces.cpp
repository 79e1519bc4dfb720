// The identifiers and metaclasses of the script library's interfaces.

#include "KDNIAScriptApi.h"
#include "KDNIAScriptObjNode.h"
#include "KDNIAScriptQueryObj.h"
#include "KDNIAScriptRelNode.h"
#include "KDNIScriptObjNode.h"
#include "KDNIScriptQueryObj.h"
#include "KDNIScriptRelNode.h"

const IID IID_KDNIAScriptApi = {0x20869690, 0x394A, 0x426F, {0x9F, 0xA8, 0x56, 0xC9, 0x08, 0x9E, 0xD6, 0x4E}};
const IID IID_KDNIAScriptObjNode = {0x5A8C4C97, 0xB829, 0x4432, {0xA5, 0xCB, 0x12, 0x3C, 0x3B, 0xEC, 0xF9, 0x93}};
const IID IID_KDNIAScriptQueryObj = {0xBDE129DB, 0x24FD, 0x436D, {0xAD, 0xEE, 0x52, 0x58, 0xDD, 0x1C, 0x09, 0x9A}};
const IID IID_KDNIAScriptRelNode = {0xFF330C67, 0xE329, 0x428F, {0x8B, 0x5B, 0xC9, 0xF9, 0xB0, 0x9A, 0x8E, 0x17}};
const IID IID_KDNIScriptObjNode = {0x1881D4F6, 0x2BCA, 0x4628, {0x96, 0x0F, 0x12, 0x7A, 0x88, 0x86, 0x5E, 0xD1}};
const IID IID_KDNIScriptQueryObj = {0xAB52BF2D, 0x6C98, 0x47BA, {0xB7, 0x02, 0xF7, 0xB9, 0xBA, 0xD4, 0x08, 0xB0}};
const IID IID_KDNIScriptRelNode = {0x3FC5CDBD, 0xCD94, 0x4431, {0xAC, 0x09, 0xA6, 0x83, 0x2A, 0xC1, 0x04, 0x56}};

// The automation interfaces derive from CATIABase; their metaclasses carry
// the automation names under which macros see them.
CATImplementAutomationInterface(KDNIAScriptApi, CATIABase, "KDNScriptApi");
CATImplementHandler(KDNIAScriptApi, CATBaseUnknown);
CATImplementAutomationInterface(KDNIAScriptObjNode, CATIABase, "KDNScriptObjNode");
CATImplementHandler(KDNIAScriptObjNode, CATBaseUnknown);
CATImplementAutomationInterface(KDNIAScriptQueryObj, CATIABase, "KDNScriptQueryObj");
CATImplementHandler(KDNIAScriptQueryObj, CATBaseUnknown);
CATImplementAutomationInterface(KDNIAScriptRelNode, CATIABase, "KDNScriptRelNode");
CATImplementHandler(KDNIAScriptRelNode, CATBaseUnknown);
CATImplementInterface(KDNIScriptObjNode, CATBaseUnknown);
CATImplementHandler(KDNIScriptObjNode, CATBaseUnknown);
CATImplementInterface(KDNIScriptQueryObj, CATBaseUnknown);
CATImplementHandler(KDNIScriptQueryObj, CATBaseUnknown);
CATImplementInterface(KDNIScriptRelNode, CATBaseUnknown);
CATImplementHandler(KDNIScriptRelNode, CATBaseUnknown);
