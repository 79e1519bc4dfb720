#ifndef KDNPdmWindowType_h
#define KDNPdmWindowType_h
// The kinds of PDM window (KDNIKdnFrmWindow::SetPdmWindowType and
// GetPdmWindowType): every new window is a regular one; the result windows of
// a neighbourhood search and of a structure comparison have kinds of their
// own. Stored as an integer; any other value counts as invalid.

enum KDNPdmWindowType : int {
  KDN_PDM_WINDOW_TYPE_INVALID = 0,
  KDN_PDM_WINDOW_TYPE_REGULAR = 1,
  KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH = 2,
  KDN_PDM_WINDOW_TYPE_COMPARE_STRUCTURE = 3
};

#endif
