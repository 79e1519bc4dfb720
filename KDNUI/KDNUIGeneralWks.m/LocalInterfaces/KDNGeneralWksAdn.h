#ifndef KDNGeneralWksAdn_h
#define KDNGeneralWksAdn_h
// The general workshop add-in: the program's entry into every workbench.
// CATIA makes it by its late type "KDNGeneralWksAddin" (the dictionary
// names the library) and asks it, when a workbench is set up, first for its
// commands, then for its toolbar.
//
// CreateCommands makes the session event publisher on the first call of the
// process, then a complete new set of command headers with their argument
// records: the general toolbar's, the product context menu's, the context
// entries other menus find by identifier, and two per PDM node type (active
// and not active). The argument records are kept for the process (a header
// hands its pointer to every command it starts); the headers belong to
// CATIA.
//
// CreateToolbars builds the toolbar "KDNGeneralWksTlb" from the schema
// (entries removed by "removeToolbarIcons", the login flyout, the create,
// representation-type filter, local session and claim entries) and checks
// on the way that the exchange folder exists; without a schema the toolbar
// holds login and about only.

#include "CATIAfrGeneralWksAddin.h"

class KDNGeneralWksAdn : public CATIAfrGeneralWksAddin {
  CATDeclareClass;

 public:
  KDNGeneralWksAdn();
  ~KDNGeneralWksAdn() override;

  void CreateCommands() override;
  CATCmdContainer* CreateToolbars() override;

  // The set-PDM-node-type headers, two per PDM node type of the schema; the
  // schema's PDM system and customization are kept in the process state.
  HRESULT CreateSetPdmNodeTypeCommandHeaders();

  // How many session event publishers the add-in has made (0 or 1).
  static int GetPublisherCount();

 private:
  KDNGeneralWksAdn(const KDNGeneralWksAdn&) = delete;
  KDNGeneralWksAdn& operator=(const KDNGeneralWksAdn&) = delete;
};

#endif
