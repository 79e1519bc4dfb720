#ifndef KDNRootRepNodeType_h
#define KDNRootRepNodeType_h
// The kind of root rep node looked for in a PDM window.

enum KDNRootRepNodeType : int {
  // A root showing a PDM part, matched by its CATIA part number.
  KDN_ROOT_REP_NODE_TYPE_PDM_PART = 0,
  // A root showing a CATIA file, matched by its file name.
  KDN_ROOT_REP_NODE_TYPE_CATIA_FILE = 1
};

#endif
