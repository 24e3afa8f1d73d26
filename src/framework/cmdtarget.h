// SPDX-License-Identifier: MIT
// Command routing: a target handles a command or reports its enabled/checked state.
#ifndef SORVAN_FRAMEWORK_CMDTARGET_H
#define SORVAN_FRAMEWORK_CMDTARGET_H

namespace sorvan {

// The state an update handler gives a command before a menu or the tool bar shows it.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_id(id) {}
    int id() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; m_stateSet = true; }
    void SetCheck(int check = 1)
    {
        m_checked = check != 0;
        m_checkSet = true;
        m_stateSet = true;
    }
    bool enabled() const { return m_enabled; }
    bool checked() const { return m_checked; }
    bool stateSet() const { return m_stateSet; }
    // True once a rule has given the command a check state, so its item shows a check box.
    bool checkSet() const { return m_checkSet; }

private:
    int m_id;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_checkSet = false;
    bool m_stateSet = false;
};

// Something commands are routed to (the active view, its document, the application).
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // With ui == nullptr: carry out command id and return true, or return false when this
    // target does not handle it. With ui: set the command's state and return true when
    // this target has an update rule or a handler for it (a handler without a rule leaves
    // the command enabled). A command nobody handles is shown disabled.
    virtual bool OnCmdMsg(int id, CCmdUI* ui)
    {
        (void)id;
        (void)ui;
        return false;
    }
};

}  // namespace sorvan

#endif
