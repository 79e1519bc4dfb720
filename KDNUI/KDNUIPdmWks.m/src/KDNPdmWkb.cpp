// The PDM workshop's workbench, its two add-ins, the factories of workshop
// and workbench, the transition into the workshop, and their interfaces.

#include "KDNPdmWkb.h"

#include <initializer_list>
#include <utility>

#include "CATMetaClass.h"
#include "KDNDebugUtil.h"
#include "KDNEWorkbenchTransitionWks.h"
#include "KDNPdmWkbAdn.h"
#include "KDNPdmWkbFactory.h"
#include "KDNPdmWks.h"
#include "KDNPdmWksAdn.h"
#include "KDNPdmWksFactory.h"

// Makes the PDM workshop's classes known to the CAA object model and builds its objects on
// request. The macros tie each class to a late type and to the interfaces it answers for. Each
// factory accepts one class name in IsFactoryOf, and its CreateObject passes a new object to
// PdmWksAsInterface, which trades the creation reference for one on the requested interface. The
// workbench and both add-ins bring no commands or containers of their own.
const IID IID_CATIKDNPdmWksConfiguration = {0x5D3FEB02, 0x6E32, 0x4D21, {0x9A, 0x27, 0x7F, 0x20, 0x79, 0x59, 0x57, 0xC6}};
const IID IID_KDNIPdmWksAddin = {0xD208593E, 0x5C8E, 0x429A, {0x93, 0xB4, 0x3E, 0x7B, 0x0E, 0xC9, 0x5E, 0x6C}};
const IID IID_KDNIPdmWkbAddin = {0x2D7503C5, 0x08BD, 0x47CE, {0xBB, 0x8F, 0x0B, 0xE4, 0xD1, 0xAC, 0xBF, 0x36}};
const IID IID_KDNIPdmWksFactory = {0xA35CAA7E, 0xA8FF, 0x4DC5, {0xA9, 0x7C, 0x05, 0xC0, 0xFA, 0xA9, 0xBD, 0x61}};
const IID IID_KDNIPdmWkbFactory = {0x79C9FAA3, 0xFCC8, 0x47B3, {0xAE, 0x6B, 0x5F, 0xB8, 0x1B, 0x1F, 0xB6, 0x30}};

CATImplementInterface(CATIKDNPdmWksConfiguration, CATIWorkbench);
CATImplementInterface(KDNIPdmWksAddin, CATIWorkbenchAddin);
CATImplementInterface(KDNIPdmWkbAddin, CATIWorkbenchAddin);
CATImplementInterface(KDNIPdmWksFactory, CATIGenericFactory);
CATImplementInterface(KDNIPdmWkbFactory, CATIGenericFactory);

CATImplementClass(KDNPdmWkb, Implementation, CATBaseUnknown, KDNPdmWkb);
// Both the specific interface and its base CATIWorkbench are tied to the class, since
// KDNPdmWkbFactory::CreateObject queries for either of them.
CATImplementBOA(CATIKDNPdmWksConfiguration, KDNPdmWkb);
CATImplementBOA(CATIWorkbench, KDNPdmWkb);

// The late type differs from the class name: the extension belongs to KDNPdmWksAddin, while the
// class is KDNPdmWksAdn.
CATImplementClass(KDNPdmWksAdn, DataExtension, CATBaseUnknown, KDNPdmWksAddin);
CATImplementBOA(KDNIPdmWksAddin, KDNPdmWksAdn);
CATImplementBOA(CATIWorkbenchAddin, KDNPdmWksAdn);

CATImplementClass(KDNPdmWkbAdn, DataExtension, CATBaseUnknown, KDNPdmWkbAddin);
CATImplementBOA(KDNIPdmWkbAddin, KDNPdmWkbAdn);
CATImplementBOA(CATIWorkbenchAddin, KDNPdmWkbAdn);

// A code extension has no instance data per extended object, so this factory and the next must
// stay free of data members.
CATImplementClass(KDNPdmWksFactory, CodeExtension, CATBaseUnknown, CATApplicationFrame);
CATImplementBOA(KDNIPdmWksFactory, KDNPdmWksFactory);

CATImplementClass(KDNPdmWkbFactory, CodeExtension, CATBaseUnknown, CATApplicationFrame);
CATImplementBOA(KDNIPdmWkbFactory, KDNPdmWkbFactory);

// The late type is the workshop's name KDNPdmWks with _trans added, so the two have to be renamed
// together.
CATImplementClass(KDNEWorkbenchTransitionWks, DataExtension, CATBaseUnknown, KDNPdmWks_trans);
CATImplementBOA(CATIWorkbenchTransition, KDNEWorkbenchTransitionWks);

namespace {

// iObject as the interface T when iInterfaceName names it (one reference),
// or null; the caller's reference is released.
template <class T>
CATBaseUnknown* PdmWksAsInterface(CATBaseUnknown* iObject, const CATUnicodeString& iInterfaceName,
                                  std::initializer_list<std::pair<const char*, const IID*>> iNames) {
  CATBaseUnknown* pResult = nullptr;
  for (const auto& Name : iNames) {
    T* pInterface = nullptr;
    // The name is compared first, so only the matching identifier is queried. Asked for
    // "CATIWorkbench", the workbench factory passes over its first pair and queries with the
    // second. T must be a base of, or the same as, every listed interface.
    if (iInterfaceName == Name.first && SUCCEEDED(iObject->QueryInterface(*Name.second, (void**)&pInterface)) &&
        pInterface) {
      pResult = pInterface;
      break;
    }
  }
  // This comes after the query because the creation reference keeps a new object alive until then.
  // If no name matched, it drops the last reference and the object goes away, so null leaks
  // nothing.
  iObject->Release();
  return pResult;
}

}  // namespace

KDNPdmWkb::KDNPdmWkb() { KDN_DEBUG_SCOPE("KDNPdmWkb::KDNPdmWkb"); }
KDNPdmWkb::~KDNPdmWkb() { KDN_DEBUG_SCOPE("KDNPdmWkb::~KDNPdmWkb"); }
void KDNPdmWkb::CreateCommands() { KDN_DEBUG_SCOPE("KDNPdmWkb::CreateCommands"); }
CATCmdContainer* KDNPdmWkb::CreateWorkbench() {
  KDN_DEBUG_SCOPE("KDNPdmWkb::CreateWorkbench");
  return nullptr;
}
const char* KDNPdmWkb::GetAddinInterface() {
  KDN_DEBUG_SCOPE("KDNPdmWkb::GetAddinInterface");
  // The text has to stay equal to the interface name declared above, which KDNPdmWkbAdn
  // implements.
  return "KDNIPdmWkbAddin";
}
void KDNPdmWkb::GetCustomInterfaces(std::vector<const char*>*, std::vector<const char*>*) {
  // Both lists stay as the caller passed them.
  KDN_DEBUG_SCOPE("KDNPdmWkb::GetCustomInterfaces");
}

KDNPdmWksAdn::KDNPdmWksAdn() { KDN_DEBUG_SCOPE("KDNPdmWksAdn::KDNPdmWksAdn"); }
KDNPdmWksAdn::~KDNPdmWksAdn() { KDN_DEBUG_SCOPE("KDNPdmWksAdn::~KDNPdmWksAdn"); }
void KDNPdmWksAdn::CreateCommands() { KDN_DEBUG_SCOPE("KDNPdmWksAdn::CreateCommands"); }
CATCmdContainer* KDNPdmWksAdn::CreateToolbars() {
  KDN_DEBUG_SCOPE("KDNPdmWksAdn::CreateToolbars");
  return nullptr;
}

KDNPdmWkbAdn::KDNPdmWkbAdn() { KDN_DEBUG_SCOPE("KDNPdmWkbAdn::KDNPdmWkbAdn"); }
KDNPdmWkbAdn::~KDNPdmWkbAdn() { KDN_DEBUG_SCOPE("KDNPdmWkbAdn::~KDNPdmWkbAdn"); }
void KDNPdmWkbAdn::CreateCommands() { KDN_DEBUG_SCOPE("KDNPdmWkbAdn::CreateCommands"); }
CATCmdContainer* KDNPdmWkbAdn::CreateToolbars() {
  KDN_DEBUG_SCOPE("KDNPdmWkbAdn::CreateToolbars");
  return nullptr;
}

KDNPdmWksFactory::KDNPdmWksFactory() { KDN_DEBUG_SCOPE("KDNPdmWksFactory::KDNPdmWksFactory"); }
KDNPdmWksFactory::~KDNPdmWksFactory() { KDN_DEBUG_SCOPE("KDNPdmWksFactory::~KDNPdmWksFactory"); }
CATBoolean KDNPdmWksFactory::IsFactoryOf(const CATUnicodeString& iName) {
  KDN_DEBUG_SCOPE("KDNPdmWksFactory::IsFactoryOf");
  return iName == "KDNPdmWks" ? TRUE : FALSE;
}
CATBaseUnknown* KDNPdmWksFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  KDN_DEBUG_SCOPE("KDNPdmWksFactory::CreateObject");
  // The workshop is built before the name is looked at, so a name other than "CATIWorkshop" costs
  // a construction and a release and gives null.
  return PdmWksAsInterface<CATIWorkshop>(new KDNPdmWks(), iInterfaceName, {{"CATIWorkshop", &IID_CATIWorkshop}});
}

KDNPdmWkbFactory::KDNPdmWkbFactory() { KDN_DEBUG_SCOPE("KDNPdmWkbFactory::KDNPdmWkbFactory"); }
KDNPdmWkbFactory::~KDNPdmWkbFactory() { KDN_DEBUG_SCOPE("KDNPdmWkbFactory::~KDNPdmWkbFactory"); }
CATBoolean KDNPdmWkbFactory::IsFactoryOf(const CATUnicodeString& iName) {
  KDN_DEBUG_SCOPE("KDNPdmWkbFactory::IsFactoryOf");
  return iName == "KDNPdmWkb" ? TRUE : FALSE;
}
CATBaseUnknown* KDNPdmWkbFactory::CreateObject(const CATUnicodeString& iInterfaceName) {
  KDN_DEBUG_SCOPE("KDNPdmWkbFactory::CreateObject");
  // The first name is the one KDNPdmWks::GetWorkbenchInterface returns.
  return PdmWksAsInterface<CATIWorkbench>(
      new KDNPdmWkb(), iInterfaceName,
      {{"CATIKDNPdmWksConfiguration", &IID_CATIKDNPdmWksConfiguration}, {"CATIWorkbench", &IID_CATIWorkbench}});
}

KDNEWorkbenchTransitionWks::KDNEWorkbenchTransitionWks() {
  KDN_DEBUG_SCOPE("KDNEWorkbenchTransitionWks::KDNEWorkbenchTransitionWks");
  SetDocumentType("KDNDocument");
}
KDNEWorkbenchTransitionWks::~KDNEWorkbenchTransitionWks() {
  KDN_DEBUG_SCOPE("KDNEWorkbenchTransitionWks::~KDNEWorkbenchTransitionWks");
}
