/*
 * Windows reach the shared ad pop-up through here; showing it switches its node on before handing
 * over the texts and the callback.
 */
#include "meta/Main_Menu_Host.h"

#include "engine/scene/Node.h"
#include "meta/Ad_Pop_Mgr.h"

void Main_Menu_Host::Show_Ad_Pop(const std::string& s1, const std::string& s2, const std::string& s3,
                                 const std::string& s4, Define::Ad_CallBack cb) {
  ad_pop_mgr->node()->Set_Active(true);
  ad_pop_mgr->Set_Info(s1, s2, s3, s4, std::move(cb));
}

void Main_Menu_Host::Close_Ad_Pop() { ad_pop_mgr->Close(); }
