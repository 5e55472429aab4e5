// The main window's layout as data: its menus (captions with "&" access
// keys, shortcuts, check items, tags, which items the running lock
// disables), fixed captions and titles, and the default script. The Qt view
// builds its menus from this table and the window logic keeps the check
// and enabled states by the same ids, so the two cannot drift apart.
#pragma once

#include <string>
#include <vector>

enum class MenuItemKind {
    Menu,     // a menu of the menu bar
    Submenu,  // an item that opens further items
    Command,  // a plain item
    Check,    // an item that toggles its own check mark on every click
    Radio,    // one of a group of items of which exactly one is checked
};

// id, parent, caption, shortcut (Qt's portable text; "" for none), kind,
// tag, checked at start, disabled while a script runs or a level set is
// processed.
#define QM_MENU_ITEMS(X)                                                                             \
    X(Menu_Script, None, "&Script", "", Menu, 0, false, false)                                       \
    X(Script_New, Menu_Script, "&New", "Ctrl+N", Command, 0, false, true)                            \
    X(Script_Load, Menu_Script, "&Load...", "Ctrl+L", Command, 0, false, true)                       \
    X(Script_Save, Menu_Script, "&Save", "Ctrl+S", Command, 0, false, true)                          \
    X(Script_SaveAs, Menu_Script, "Save &as...", "", Command, 0, false, true)                        \
    X(Script_Compile, Menu_Script, "&Compile", "Ctrl+F9", Command, 0, false, true)                   \
    X(Script_Run, Menu_Script, "&Run", "F9", Command, 0, false, false)                               \
    X(Script_Exit, Menu_Script, "E&xit", "", Command, 0, false, false)                               \
    X(Menu_Level, None, "&Level", "", Menu, 0, false, true)                                          \
    X(Level_Load, Menu_Level, "&Load...", "", Command, 0, false, false)                              \
    X(Level_Save, Menu_Level, "&Save", "", Command, 0, false, false)                                 \
    X(Level_SaveAs, Menu_Level, "Save &as...", "", Command, 0, false, false)                         \
    X(Level_ProcessSetNoSave, Menu_Level, "Process Levelset... (no save)", "", Command, 0, false, false) \
    X(Level_ProcessSet, Menu_Level, "&Process Levelset... (save)", "", Command, 0, false, false)     \
    X(Menu_Options, None, "&Options", "", Menu, 0, false, true)                                      \
    X(Options_ScriptFont, Menu_Options, "Script &Font", "", Command, 1, false, false)                \
    X(Options_FontLog, Menu_Options, "&Log Font", "", Command, 0, false, false)                      \
    X(Options_Include, Menu_Options, "&Include quillmark.qmk", "", Check, 0, true, false)            \
    X(Options_Backup, Menu_Options, "&Backup edited levels", "", Check, 0, true, false)              \
    X(Options_AutosaveLevel, Menu_Options, "Auto&save level", "", Check, 0, false, false)            \
    X(Options_NonScriptMess, Menu_Options, "&Output non-script messages", "", Submenu, 0, false, false) \
    X(OutputMess_ErrWarn, Options_NonScriptMess, "&Only errors and warnings", "", Radio, 0, false, false) \
    X(OutputMess_NotProcessing, Options_NonScriptMess, "Not while &processing levelsets", "", Radio, 1, false, false) \
    X(OutputMess_Always, Options_NonScriptMess, "&Always", "", Radio, 2, true, false)                \
    X(Menu_Help, None, "&Help", "", Menu, 0, false, true)                                            \
    X(Help_Help, Menu_Help, "&Help...", "", Command, 0, false, false)                                \
    X(Help_About, Menu_Help, "&About...", "", Command, 0, false, false)

enum class MenuItemId {
    None = -1,
#define QM_MENU_ID(id, parent, caption, shortcut, kind, tag, checked, locked) id,
    QM_MENU_ITEMS(QM_MENU_ID)
#undef QM_MENU_ID
};

struct MenuItemInfo {
    MenuItemId id;
    MenuItemId parent;
    const char* name;
    const char* caption;
    const char* shortcut;
    MenuItemKind kind;
    int tag;
    bool checked;
    bool lockedWhileRunning;
};

inline constexpr MenuItemInfo MenuItems[] = {
#define QM_MENU_INFO(id, parent, caption, shortcut, kind, tag, checked, locked) \
    {MenuItemId::id, MenuItemId::parent, #id, caption, shortcut, MenuItemKind::kind, tag, checked, locked},
    QM_MENU_ITEMS(QM_MENU_INFO)
#undef QM_MENU_INFO
};
inline constexpr int NumMenuItems = static_cast<int>(sizeof MenuItems / sizeof MenuItems[0]);

inline const MenuItemInfo& MenuItem(MenuItemId id) { return MenuItems[static_cast<int>(id)]; }

// The window's fixed texts.
inline constexpr const char* MainWindowCaption = "Quillmark BETA 3";
inline constexpr const char* RunningCaptionSuffix = " - RUNNING SCRIPT";
inline constexpr const char* LogInitialLine = "Log output";
inline constexpr const char* LevelFileLabel = "Level file:";
inline constexpr const char* ScriptFileLabel = "Script file:";
inline constexpr const char* IncludeLine = "{$I quillmark.qmk}";
inline constexpr const char* IncludeFileName = "quillmark.qmk";
// The define the script host hands to the preprocessor.
inline constexpr const char* ScriptDefine = "beta3";
inline constexpr int EditorInitialHeight = 300;
// Where the window opens and its size; the window system may place it
// elsewhere.
inline constexpr int MainWindowLeft = 261, MainWindowTop = 123;
inline constexpr int MainWindowWidth = 709, MainWindowHeight = 561;
// The height of the editor's and the log pane's fixed-pitch font, in pixels.
inline constexpr int PaneFontHeight = 14;

// The dialogs' titles and filters (filters in the "Text|pattern" form).
inline constexpr const char* LoadLevelTitle = "Load Level";
inline constexpr const char* LoadLevelFilter = "Quarrex levels (*.level)|*.level";
inline constexpr const char* OpenScriptTitle = "Open Script file";
inline constexpr const char* OpenScriptFilter = "*.*|*.*";
inline constexpr const char* SaveLevelTitle = "Save Level as";
inline constexpr const char* SaveLevelFilter = "Quarrex level (*.level)|*.level";
inline constexpr const char* SaveLevelDefaultExt = ".level";
inline constexpr const char* SaveScriptTitle = "Save Script as";
inline constexpr const char* SaveScriptFilter = "All Files (*.*)|*.*";
inline constexpr const char* DirDialogTitle = "Select Levelset Directory";
inline constexpr const char* FontDialogTitle = "Select a font";

// What the help and about commands show.
extern const char* const HelpText;
extern const char* const AboutText;

// The editor's text when the program starts.
extern const std::vector<std::string> DefaultScriptLines;
