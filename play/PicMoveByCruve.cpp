/*
 * Moves an icon along a straight line at the curve's pace, then swells and destroys it.
 * m_targetPos must be set before init, which stores the whole offset once.
 */
#include "play/PicMoveByCruve.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

void PicMoveByCruve::init(int type) {
  m_ZeroPos = transform()->position();
  m_DertaPos = m_targetPos - m_ZeroPos;
  _f_time = 0;
  if (Image* image = GetComponent<Image>()) {
    if (type == kTicket)
      image->SetSprite(ticket);
    else if (type == kSpirit)
      image->SetSprite(sprite);
    else if (type == kRevive)
      image->SetSprite(revive);
  }
}

void PicMoveByCruve::Update() {
  _f_time += Time::deltaTime();
  // Runs 1.15 times as fast as the clock: t passes 1 after about 0.87 s and 1.15 after 1 s.
  const float t = _f_time * 1.15f;
  const float a = m_picMoveCurve.Evaluate(t);
  if (a >= 0 && a <= 1) transform()->SetPosition(m_ZeroPos + m_DertaPos * a);
  if (t > 1) transform()->SetLocalScale(transform()->localScale() * 1.1f);
  if (t > 1.15f) {
    gameObject()->SetActive(false);
    Destroy(gameObject());
  }
}
