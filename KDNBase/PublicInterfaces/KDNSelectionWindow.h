#ifndef KDNSelectionWindow_h
#define KDNSelectionWindow_h
// The kind of window in which a node was selected. Text forms:
// KDNTraceUtil::GetString.

enum KDNSelectionWindow : int {
  INVALID_SELECTION_WINDOW = 0,
  CATIA_WINDOW = 1,  // a CATIA window
  KDN_WINDOW = 2     // a PDM window of the system
};

#endif
