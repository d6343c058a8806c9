#pragma once

#include <memory>

class TAboutBox;
class TGraphForm;
class TProjectForm;
class TSortOrderForm;

namespace platform {
struct Services;
}

// Every form of the program, created once in a fixed order with the main form
// first and destroyed when the run ends; each is reached through its global.
// The main form hands the project and its services to the others when it
// shows them.
class Forms {
public:
    // Without services the main form makes the real ones; tests hand in
    // scripted ones, which must outlive the forms.
    explicit Forms(platform::Services* services = nullptr);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TGraphForm> m_graphForm;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TProjectForm> m_projectForm;
    std::unique_ptr<TSortOrderForm> m_sortOrderForm;
};
