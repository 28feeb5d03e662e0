// System-wide hot keys: combinations grabbed on the X11 root window, reported by identifier.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

namespace lintaro {

// Each identifier holds at most one combination, given as a stored hot key value. A combination
// is grabbed also with Caps Lock and Num Lock on, so those never stop it. Without an X11 display
// (offscreen, Wayland) nothing is grabbed and nothing is reported.
class GlobalHotKeys : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotKeys(QObject* parent = nullptr);
    ~GlobalHotKeys() override;

    // Replaces the combination of id. False when there is no display, the value is 0 or has no
    // key here, or another program holds the combination: then id stays inactive and the other
    // identifiers are not touched.
    bool registerHotKey(int id, int32_t value);
    void unregisterHotKey(int id);
    bool isRegistered(int id) const { return m_grabs.contains(id); }

signals:
    void activated(int id);

private:
    struct Grab {
        uint8_t keycode;
        uint16_t modifiers;
    };

    class KeyFilter : public QAbstractNativeEventFilter {
    public:
        explicit KeyFilter(GlobalHotKeys& owner) : m_owner(owner) {}
        bool nativeEventFilter(const QByteArray& eventType, void* message,
                               qintptr* result) override;

    private:
        GlobalHotKeys& m_owner;
    };

    bool onKeyPress(uint32_t window, uint8_t keycode, uint16_t state);

    std::map<int, Grab> m_grabs;
    std::unique_ptr<KeyFilter> m_filter;
};

} // namespace lintaro
