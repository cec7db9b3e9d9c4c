#pragma once
// Where every move records its undo entry before it starts. The undo prop implements
// it and registers itself with the move controller (PQGamePlayer::m_UndoProp).
//
// Tap form (posflag false): the card's current pile and position are recorded. Drag
// form (posflag true): the position (x, y, z) where the drag began, and the pile the
// card was dragged from.
class CardBase;

class IUndoRecorder {
public:
    virtual ~IUndoRecorder() = default;
    virtual void SaveCardState(CardBase* card, bool posflag, float x, float y, float z) = 0;
};
