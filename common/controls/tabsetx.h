// A tab set that keeps one page reference text per tab beside its captions (entry i belongs to
// tab i; the forms keep both lists in step).
#pragma once
#include <QStringList>
#include <QTabBar>

class TTabSetX : public QTabBar {
    Q_OBJECT
public:
    explicit TTabSetX(QWidget* parent = nullptr);

    // The reference list itself.
    QStringList& TabPageRef() { return tabTags_; }
    const QStringList& TabPageRef() const { return tabTags_; }
    // Copies the given lines into the reference list.
    void SetTabPageRef(const QStringList& refs) { tabTags_ = refs; }

private:
    QStringList tabTags_;
};
